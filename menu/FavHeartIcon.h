#pragma once
// FavHeartIcon: the heart on the synopsis page. A tap adds the selected title
// (DataControllerSynopsisScene::catalogBundle) to the current child's favourites (favoriteItems, item ids)
// or removes it, and saves the profile each time.
//
// - The heart shows, and the title's isFavorite mirrors, whether the id is among the current child's
//   favourites: CacheHeartCheck sets isFavorite both ways, so after a child switch the first tap of a
//   title that child has not marked adds it. A re-added id goes to the end of the list.
// - An older install kept favourites in the preference store ("favListCount", "Favorite" + index):
//   HeartSwitch (at the first frame too) still reads it so those hearts show; showFavorites only logs it.
//   Nothing writes to it any more.
// - The heart's object is kept across scene loads when it is a root object. HeartFavSwitch is callable by name. Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

class FavHeartIcon : public engine::ScriptBehaviour {
public:
    FavHeartIcon() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Image> HeartIcon;
    engine::Ref<engine::Sprite> fullHeartIcon;
    engine::Ref<engine::Sprite> nullHeartIcon;

    void HeartFavSwitch();
    void CacheHeartCheck();
    void showFavorites();
    // Marks the title favourite when the older preference list holds its id.
    void HeartSwitch();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void Show(engine::Sprite* sprite);
};
