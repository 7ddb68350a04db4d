#pragma once
// FeaturesHomePageDataGroup: the feature cards of the home screen, from the title-data key
// "FeaturesHomePage": {"features": [{...}, ...]}. The remote-configuration manager keeps only the list.
//
// - The home screen expects the cards in increasing order of homepageIndex (1-based: the card follows
//   that home row); nothing here sorts them.
// - Colours stay texts (an HTML colour: "#RRGGBB", "#RRGGBBAA" or a colour name); the screen parses them
//   and keeps its own colour for a text that does not parse.
// - Plain data; read and written through RemoteConfigRecord, member names exactly as the fields are named.
#include <string>
#include <vector>

#include "platform/engine/RefField.h"

// One feature card.
struct FeaturesHomePageData {
    std::string id;  // picks the card's animated figure among those set up in the home scene
    std::string title;
    std::string main;
    std::string secondary;
    std::string buttonText;
    int homepageIndex = 0;
    std::string backgroundColor;
    std::string buttonColor;
    std::string buttonTextColor;
    float buttonWidth = 0.0f;   // UI units
    float buttonHeight = 0.0f;  // UI units
    float spineScale = 0.0f;
    float spinePosX = 0.0f;
    float spinePosY = 0.0f;
    int buttonFontSize = 0;  // also the largest auto-fit size of the label
    std::string tapAnimName;
    std::string containerOrBundle;  // what the button opens: a catalog container or a bundle
    std::string itemID;             // the catalog id of that container or bundle

    void Fields(engine::FieldVisitor& v) {
        v.Field("id", id);
        v.Field("title", title);
        v.Field("main", main);
        v.Field("secondary", secondary);
        v.Field("buttonText", buttonText);
        v.Field("homepageIndex", homepageIndex);
        v.Field("backgroundColor", backgroundColor);
        v.Field("buttonColor", buttonColor);
        v.Field("buttonTextColor", buttonTextColor);
        v.Field("buttonWidth", buttonWidth);
        v.Field("buttonHeight", buttonHeight);
        v.Field("spineScale", spineScale);
        v.Field("spinePosX", spinePosX);
        v.Field("spinePosY", spinePosY);
        v.Field("buttonFontSize", buttonFontSize);
        v.Field("tapAnimName", tapAnimName);
        v.Field("containerOrBundle", containerOrBundle);
        v.Field("itemID", itemID);
    }
};

struct FeaturesHomePageDataGroup {
    std::vector<FeaturesHomePageData> features;

    void Fields(engine::FieldVisitor& v) { v.Field("features", features); }
};
