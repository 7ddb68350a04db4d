#pragma once
// StoryScreen_Category_Minimal: a home row of the stories page. It populates on its own first frame; its
// "more" control opens the stories page with this category alone.
#include "menu/StoryScreen_Category.h"

class StoryScreen_Category_Minimal : public StoryScreen_Category {
public:
    void OnClickMore();

protected:
    void Start() override;
};
