// The information popups (FAQ, privacy policy, terms of use, the update notice), the small popups, the
// native dialogs and the share-the-love buttons: their texts as built from remote configuration, the
// link rule of the FAQ, the version check, the dialog answers and what each button stores or opens.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account_ui/AlreadyHidden.h"
#include "account_ui/ContentHidePopUpScript.h"
#include "account_ui/FAQPopUpScript.h"
#include "account_ui/FaqLinkHandler.h"
#include "account_ui/LoadingPopUpScript.h"
#include "account_ui/NativePopup.h"
#include "account_ui/NoInternetPopUpScript.h"
#include "account_ui/Parental_page.h"
#include "account_ui/PermissionPopUpScript.h"
#include "account_ui/PopUpHandler.h"
#include "account_ui/PrivacyPolicyPopUpScript.h"
#include "account_ui/ShareLove.h"
#include "account_ui/TermsOfUsePOPUPScript.h"
#include "account_ui/UpdateRequiredPopUp.h"
#include "backend/AnalyticsMaster.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "backend/TitleDataManager.h"
#include "catalog/CatalogBundle.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/DataManager.h"
#include "framework/MailLink.h"
#include "framework/PopUpManagerScript.h"
#include "framework/QXAlertView.h"
#include "framework/SceneSwitcher.h"
#include "framework/ZorlaAppManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/serial/Instantiate.h"
#include "platform/serial/Resources.h"
#include "platform/services/AlertDialog.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/Clipboard.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/PushService.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/StoreReview.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/menu/StartSceneTypes.h"
#include "tests/support/SourceTree.h"

using namespace engine;

namespace {

// Checks the information popups, dialogs and share buttons by what they show, store and open.
// Popups are copies of the shipped templates, made by Open under a canvas, and a press is the
// button's onClick being invoked, followed by a frame in which the popup can go away. Links, store
// reviews, push calls, shares and clipboard texts are read back from the recording services, so no
// outside program is started. Much of the state is static, such as title data, the player profile
// and the DataManager flags, so a test sets what it needs before it opens a popup. Where a
// parental gate stands in the way, the test calls the gate's success step itself.
const std::string NL = "\n";
std::string Bold(const std::string& text) { return "<b>" + text + "</b>"; }
// The count must not be negative: the cast would turn -1 into an enormous length.
std::string Breaks(int count) { return std::string(static_cast<std::size_t>(count), '\n'); }

class InfoPopupsTest : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        Application::SetStreamingAssetsPath(testsupport::SourceTree() / "assets");
        menutest::RegisterStartSceneTypes();
        // The scenes hold little more than a root object. Tests that leave for HomeScene or
        // HideContent need only a scene of that name to become the active one.
        for (const auto& [name, index] :
             std::vector<std::pair<std::string, int>>{{"InfoScene", 0}, {"HomeScene", 1}, {"HideContent", 2}}) {
            SceneSource source;
            source.name = name;
            source.buildIndex = index;
            // The name is captured by value because this function is stored with the scene and
            // runs at load time, after the loop variable is gone.
            source.build = [name](Scene scene) -> Status {
                GameObject* root = GameObject::CreateInScene(name, scene);
                // Only the start scene gets a SceneSwitcher.
                if (name == "InfoScene") GameObject::CreateInScene("Navigator", scene)->AddComponent<SceneSwitcher>();
                (void)root;
                return {};
            };
            SceneManager::RegisterScene(std::move(source));
        }
        SceneManager::LoadScene("InfoScene");
        Frames(2);
        // This launcher reports success without starting a program, and Launched can still read
        // the recorded addresses.
        UrlOpener::SetLauncherForTests([](const std::vector<std::string>&) -> Status { return {}; });
    }
    // The template cache is emptied as well, so that a template loaded in one test is not carried
    // into the next.
    void ResetAll() override {
        FrameworkFixture::ResetAll();
        Resources::ClearCache();
    }

    // The title data of a fetch, read by a live manager.
    static TitleDataManager* TitleData(const TitleDataManager::TitleData& data = {}) {
        // A manager that is already live is reused, so a second call replaces what was read
        // instead of adding a rival manager. Called without data, it reads an empty fetch.
        TitleDataManager* manager = TitleDataManager::SharedManager();
        if (!manager) {
            GameObject* host = GameObject::Create("TitleDataManager");
            manager = host->AddComponent<TitleDataManager>();
        }
        manager->ReadTitleData(data);
        return manager;
    }
    // The FAQ panel is a panel of the settings screen, not a popup of the factory.
    static std::string Path(const std::string& name) { return (name == "FAQPanel" ? "Panels/" : "Popups/") + name; }
    // A shipped template, instantiated under a canvas, after its first frame.
    static GameObject* Open(const std::string& templateName) {
        // A missing template is recorded as a failure and answered with null. Callers that go on
        // must check the result.
        GameObject* shipped = Resources::Load<GameObject>(Path(templateName));
        EXPECT_NE(shipped, nullptr) << templateName;
        if (!shipped) return nullptr;
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        // The copy is what tests click and destroy; the template stays as it was loaded.
        GameObject* popup = Instantiate(shipped);
        // With false the popup keeps its local position, size and scale under the canvas instead
        // of being adjusted to keep its place in the world.
        popup->transform()->SetParent(canvas->transform(), false);
        Frames(1);
        return popup;
    }
    static std::vector<std::string> Launched() {
        std::vector<std::string> urls;
        // The address is the last argument of the recorded command, so the list holds addresses
        // without the program's name.
        for (const auto& arguments : UrlOpener::Recorded()) urls.push_back(arguments.back());
        return urls;
    }
    static std::string ActiveScene() { return SceneManager::GetActiveScene().name(); }
};

// ---- text builders ----

TEST_F(InfoPopupsTest, TheFaqTextListsTwentyPairsInOrderWithOneBreakAfterTheTwelfthQuestion) {
    // Just the first, the twelfth and the last pair are filled. That is enough to catch a shifted
    // order and to show the odd break after the twelfth question.
    FAQData record;
    record.Question1 = "Q1";
    record.Answer1 = "A1";
    record.Question12 = "Q12";
    record.Answer12 = "A12";
    record.Question20 = "Q20";
    record.Answer20 = "A20";
    record.LastText = "Last";
    record.Greetings = "Salaam";
    std::string expected = NL + NL + Bold("FAQ Copy : ") + NL + NL + Bold("Frequently Asked Questions : ") + NL;
    // The empty pairs keep the places: Q12 is the twelfth entry and Q20 the twentieth, matching
    // the numbers in the member names.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"Q1", "A1"}, {"", ""}, {"", ""}, {"", ""}, {"", ""},       {"", ""},      {"", ""},
        {"", ""},     {"", ""}, {"", ""}, {"", ""}, {"Q12", "A12"}, {"", ""},      {"", ""},
        {"", ""},     {"", ""}, {"", ""}, {"", ""}, {"", ""},       {"Q20", "A20"}};
    // Counting starts at 1 so that n equals the question's number. Pair 1 gives "Q1", two breaks,
    // "A1", two breaks; pair 12 gives "Q12", one break, "A12", two breaks. An empty pair still
    // adds 2 + 2 breaks, so at least six follow "A1".
    for (std::size_t n = 1; n <= pairs.size(); ++n)
        expected += pairs[n - 1].first + Breaks(n == 12 ? 1 : 2) + pairs[n - 1].second + Breaks(2);
    expected += "Last" + NL + "Salaam" + NL;
    EXPECT_EQ(FAQPopUpScript::BuildText(record), expected);
    // Empty members keep their lines: eighteen empty pairs are four breaks each.
    EXPECT_NE(FAQPopUpScript::BuildText(record).find("A1\n\n\n\n\n\n"), std::string::npos);
}

TEST_F(InfoPopupsTest, ThePrivacyTextUsesTheFixedHeadingsAndBreaks) {
    // The pointer to member lets one table serve twice: to fill the record and to build the
    // expected text from it. A section is then written down in a single row.
    struct Row {
        std::string heading;
        int afterHeading;
        std::string Policydata::*member;
        int afterMember;
    };
    // Row order is text order. Headings are compared letter for letter, so their spelling and the
    // missing colon after "Data Breach" and "Your Rights" belong to the expected text, as do the
    // uneven breaks.
    const std::vector<Row> table = {
        {Bold("Privacy Policy : "), 2, &Policydata::PrivacyPolicy, 2},
        {"Collection Of Personal Information :", 2, &Policydata::CollectionofPersonalInformation, 2},
        {"Collection Of Non Personal Information :", 2, &Policydata::CollectionofNonPersonalInformation, 2},
        {"Use of collected information :", 2, &Policydata::UseofCollectedInformation, 2},
        {"Billing and Payments :", 2, &Policydata::BillingandPayments, 2},
        {"Children :", 2, &Policydata::Children, 2},
        {"Newsletters :", 2, &Policydata::Newsletters, 2},
        {"Information Security :", 1, &Policydata::InformationSecurity, 1},
        {"Data Breach", 1, &Policydata::DataBreach, 2},
        {"Legal Disclosure :", 2, &Policydata::LegalDisclosure, 2},
        {"Changes and Ammendments :", 1, &Policydata::ChangesandAmendments, 1},
        {"Your Rights", 1, &Policydata::YourRights, 2},
        {"Acceptance of this Policy :", 2, &Policydata::AcceptanceofThisPolicy, 2},
        {"Contact Us :", 2, &Policydata::ContactUs, 1},
    };
    Policydata record;
    int n = 0;
    // The members become "text1" to "text14" in table order. As no two are alike, two swapped
    // sections would make the comparison fail.
    for (const Row& row : table) record.*row.member = "text" + std::to_string(++n);
    // This was "text7". Its heading stays and the breaks on both sides meet, so four breaks stand
    // between "Newsletters :" and the next heading.
    record.Newsletters.clear();  // a member the record lacks
    std::string expected = Breaks(2);
    for (const Row& row : table)
        expected += row.heading + Breaks(row.afterHeading) + record.*row.member + Breaks(row.afterMember);
    EXPECT_EQ(PrivacyPolicyPopUpScript::BuildText(record), expected);
}

TEST_F(InfoPopupsTest, TheTermsTextUsesTheFixedHeadingsAndBreaksAndLeavesTheDisclaimerOut) {
    // The same scheme as for the privacy text, with pointers into the terms record.
    struct Row {
        std::string heading;
        int afterHeading;
        std::string Termsofuse::*member;
        int afterMember;
    };
    // The break counts differ from row to row and are part of the check. Backups, the sixth row,
    // gives its heading, two breaks, "text6" and one break, so the next heading starts on the very
    // next line.
    const std::vector<Row> table = {
        {Bold("Terms Of Use : "), 2, &Termsofuse::TermsOfUse, 2},
        {"Information about us : ", 2, &Termsofuse::Informationaboutus, 2},
        {"Billing and payments : ", 2, &Termsofuse::Billingandpayments, 2},
        {"Cancellation : ", 2, &Termsofuse::Cancellation, 2},
        {"Accuracy of information :", 2, &Termsofuse::Accuracyofinformation, 2},
        {"Backups :", 2, &Termsofuse::Backups, 1},
        {"Links to other mobile applications :", 2, &Termsofuse::Linkstoothermobileapplications, 2},
        {"Prohibited uses : ", 1, &Termsofuse::Prohibiteduses, 1},
        {"Intellectual property rights", 1, &Termsofuse::Intellectualpropertyrights, 1},
        {"Trade marks :", 2, &Termsofuse::Trademarks, 2},
        {"Limitation of liability : ", 2, &Termsofuse::Limitationofliability, 1},
        {"Indemnification", 1, &Termsofuse::Indemnification, 1},
        {"Changes and amendments :", 2, &Termsofuse::Changesandamendments, 2},
        {"Acceptance of these terms :", 1, &Termsofuse::Acceptanceoftheseterms, 2},
        {"Applicable law and Jurisdiction :", 2, &Termsofuse::ApplicablelawandJurisdiction, 2},
        {"Contact us :", 2, &Termsofuse::Contactus, 2},
    };
    Termsofuse record;
    int n = 0;
    for (const Row& row : table) record.*row.member = "text" + std::to_string(++n);
    // The member is filled but has no row in the table. If the builder added it, the text would be
    // longer than expected and the comparison would fail.
    record.Disclaimerofwarranty = "not shown";
    std::string expected = Breaks(2);
    for (const Row& row : table)
        expected += row.heading + Breaks(row.afterHeading) + record.*row.member + Breaks(row.afterMember);
    EXPECT_EQ(TermsOfUsePOPUPScript::BuildText(record), expected);
}

// ---- the three text popups as shipped ----

TEST_F(InfoPopupsTest, EachTextPopupShowsItsRecordAndATapClosesIt) {
    // These records exist to compute the expected texts. The title data carries the same single
    // field as JSON, and the members it leaves out have to come through as empty.
    FAQData faq;
    faq.Question1 = "Can my child read offline?";
    Policydata policy;
    policy.PrivacyPolicy = "We keep little.";
    Termsofuse terms;
    terms.TermsOfUse = "For families.";
    TitleData({{"FAQ", nlohmann::json{{"Question1", faq.Question1}}.dump()},
               {"PrivacyTerms", nlohmann::json{{"PrivacyPolicy", policy.PrivacyPolicy}}.dump()},
               {"TermsOfUse", nlohmann::json{{"TermsOfUse", terms.TermsOfUse}}.dump()}});

    // A Ref gives null once its object is destroyed, which lets the test tell a hidden panel from
    // a destroyed popup.
    Ref<GameObject> faqPanel(Open("FAQPanel"));
    ASSERT_TRUE(faqPanel.Get());
    auto* faqScript = faqPanel.Get()->GetComponent<FAQPopUpScript>();
    EXPECT_EQ(faqScript->FAQData.Get()->text(), FAQPopUpScript::BuildText(faq));
    faqScript->tap.Get()->onClick.Invoke();
    Frames(1);
    ASSERT_TRUE(faqPanel.Get()) << "the settings screen opens its panel again";
    EXPECT_FALSE(faqPanel.Get()->activeSelf());

    Ref<GameObject> policyPopup(Open("PolicyPopUp"));
    auto* policyScript = policyPopup.Get()->GetComponent<PrivacyPolicyPopUpScript>();
    EXPECT_EQ(policyScript->PrivacyData.Get()->text(), PrivacyPolicyPopUpScript::BuildText(policy));
    policyScript->tap.Get()->onClick.Invoke();
    Frames(1);
    // Unlike the FAQ panel, this popup is destroyed by the tap, not just hidden.
    EXPECT_FALSE(policyPopup.Get());

    Ref<GameObject> termsPopup(Open("TermsOfUse"));
    auto* termsScript = termsPopup.Get()->GetComponent<TermsOfUsePOPUPScript>();
    EXPECT_EQ(termsScript->TermsOfUse.Get()->text(), TermsOfUsePOPUPScript::BuildText(terms));
    termsScript->tap.Get()->onClick.Invoke();
    Frames(1);
    EXPECT_FALSE(termsPopup.Get());
}

TEST_F(InfoPopupsTest, ARecordThatNeverArrivedKeepsTheTemplateTextAndStillClosesOnTap) {
    // No title data is read in this test, so the popups start without their records.
    for (const std::string name : {"FAQPanel", "PolicyPopUp", "TermsOfUse"}) {
        SCOPED_TRACE(name);
        GameObject* shipped = Resources::Load<GameObject>(Path(name));
        ASSERT_NE(shipped, nullptr);
        // The text is taken from the template itself, so the test keeps working when the wording
        // changes. Passing true includes inactive children in the search.
        const std::string templateText = shipped->GetComponentInChildren<RichTextLabel>(true)->text();
        ASSERT_FALSE(templateText.empty());
        Ref<GameObject> popup(Open(name));
        EXPECT_EQ(popup.Get()->GetComponentInChildren<RichTextLabel>(true)->text(), templateText);
        // The button is looked up on the popup's root object, which lets one line serve three
        // different scripts.
        popup.Get()->GetComponent<Button>()->onClick.Invoke();
        Frames(1);
        // Either way of closing is accepted: the FAQ panel is hidden and the other two are
        // destroyed.
        EXPECT_TRUE(!popup.Get() || !popup.Get()->activeSelf());
    }
}

// ---- FAQ links ----

TEST_F(InfoPopupsTest, FaqLinksFollowThePlaceRuleAndOnlySafeSchemesOpen) {
    MailLink::SetSupportAddress("help@zorla.example");
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* host = GameObject::Create("Text");
    host->AddComponent<RectTransform>();
    host->transform()->SetParent(canvas->transform(), false);
    auto* label = host->AddComponent<RichTextLabel>();
    // The links are written in the order of the ids, so a link's index in the label is its index
    // in the list. The unwanted schemes sit at 3 and 5, away from the support places 0 and 4.
    std::string text;
    const std::vector<std::string> ids = {"https://a.example/0", "https://a.example/1", "https://a.example/2",
                                          "file:///etc/passwd",  "https://a.example/4", "javascript:alert(1)",
                                          "https://a.example/6"};
    for (std::size_t i = 0; i < ids.size(); ++i)
        text += "<link=\"" + ids[i] + "\">link" + std::to_string(i) + "</link> ";
    label->SetText(text);
    auto* handler = host->AddComponent<FaqLinkHandler>();
    handler->description = Ref<RichTextLabel>(label);
    Frames(1);

    // An empty list means that nothing may be launched.
    struct Case {
        int index;
        std::vector<std::string> opened;
    };
    const std::vector<Case> cases = {
        {4, {"mailto:help@zorla.example"}},  // a support place, whatever its id says
        {0, {"mailto:help@zorla.example"}},
        {2, {"https://a.example/2"}},
        {6, {"https://a.example/6"}},
        {3, {}},  // "file:" never starts a program
        {5, {}},
        {42, {}},  // no such link
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // The reset clears the previous case's addresses, so Launched shows this case alone. The
        // launcher is set again afterwards, so that no program starts after the reset.
        UrlOpener::ResetForTests();
        UrlOpener::SetLauncherForTests([](const std::vector<std::string>&) -> Status { return {}; });
        Debug::ScopedCapture capture;
        handler->OpenLink(c.index);
        EXPECT_EQ(Launched(), c.opened);
        if (c.index == 3) {
            EXPECT_TRUE(capture.Contains("UrlOpener")) << "the refusal is logged";
        }
    }
    // The label has just seven links, so place 11 is checked against the rule itself rather than
    // by opening it.
    EXPECT_TRUE(FaqLinkHandler::IsSupportMailLink(11));
    EXPECT_FALSE(FaqLinkHandler::IsSupportMailLink(2));

    // A click counts only with the primary button and only on a link.
    UrlOpener::ResetForTests();
    UrlOpener::SetLauncherForTests([](const std::vector<std::string>&) -> Status { return {}; });
    // The rectangle is in the label's own space. Its centre is turned into a world position
    // because that is what the click carries.
    const Rect onSix = label->LinkRects(ids[6])[0];
    PointerEventData click;
    click.position = Vector2(host->transform()->TransformPoint(Vector3(onSix.Center().x, onSix.Center().y, 0)));
    // The position is already right, so the button alone decides that nothing opens.
    click.button = PointerEventData::InputButton::Right;
    handler->OnPointerClick(click);
    EXPECT_TRUE(Launched().empty());
    click.button = PointerEventData::InputButton::Left;
    handler->OnPointerClick(click);
    EXPECT_EQ(Launched(), std::vector<std::string>{"https://a.example/6"});
    // This point lies 400 units beyond the link's right edge. The records were not cleared after
    // the left click, so a count still at 1 means this click opened nothing.
    click.position = Vector2(host->transform()->TransformPoint(Vector3(onSix.x + onSix.width + 400, onSix.y, 0)));
    handler->OnPointerClick(click);
    EXPECT_EQ(Launched().size(), 1u);
}

TEST_F(InfoPopupsTest, WithoutASupportAddressTheMailLinksOpenNothing) {
    // No support address is set here. Link 0 is a support place, so its id "x" is not opened in
    // its stead; the reason goes to the log.
    GameObject* host = GameObject::Create("Text");
    host->AddComponent<RectTransform>();
    auto* label = host->AddComponent<RichTextLabel>();
    label->SetText("<link=\"x\">mail us</link>");
    auto* handler = host->AddComponent<FaqLinkHandler>();
    handler->description = Ref<RichTextLabel>(label);
    Debug::ScopedCapture capture;
    handler->OpenLink(0);
    EXPECT_TRUE(Launched().empty());
    EXPECT_TRUE(capture.Contains("no support address"));
}

TEST_F(InfoPopupsTest, DownloadJsonHandsTheTextOverOnlyOnSuccessAndLogsAFailure) {
    // A file address takes the place of a web one, so the download needs no network.
    WriteText(DataFolder() / "faq.json", R"({"Question1":"Hi"})");
    auto* handler = GameObject::Create("Links")->AddComponent<FaqLinkHandler>();
    std::vector<std::string> received;
    // The callback is called frames later and writes through a reference, so the list has to
    // outlive the coroutine.
    const auto keep = [&](const std::string& text) { received.push_back(text); };
    Debug::ScopedCapture capture;
    handler->StartCoroutine(handler->DownloadJson("file://" + (DataFolder() / "faq.json").string(), keep));
    ASSERT_TRUE(StepUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received, std::vector<std::string>{R"({"Question1":"Hi"})"});
    EXPECT_TRUE(capture.Contains(":\nReceived: "));

    handler->StartCoroutine(handler->DownloadJson("file://" + (DataFolder() / "missing.json").string(), keep));
    ASSERT_TRUE(StepUntil([&] { return capture.Contains(": Error: "); }));
    // The error line alone does not prove that the callback was left out. The remaining work runs
    // to its end first, and then the list must still hold the first text alone.
    StepUntilQuiet();
    EXPECT_EQ(received.size(), 1u);
}

// ---- the update check ----

TEST_F(InfoPopupsTest, TheInstalledVersionIsComparedPartByPartWithAMissingPartLowest) {
    // The remote value is the unparsed text, so damaged or absent configuration can be tested in
    // the same table as real versions.
    struct Case {
        std::string installed;
        std::string remote;  // the whole "appVersion" text
        bool shown;
    };
    // Installed "3.1" is older than "3.1.0" because a missing third part ranks below 0, and the
    // reverse pair needs no update. Parts compare as numbers: 2 is less than 10, so "3.2" is older
    // than "3.10", which a text comparison would deny. Unreadable or empty versions on either side
    // show nothing, and the last row shows that the iOS version is not used.
    const std::vector<Case> cases = {
        {"3.1", R"({"android_version":"3.1.0"})", true},
        {"3.1.0", R"({"android_version":"3.1"})", false},
        {"3.2", R"({"android_version":"3.10"})", true},
        {"3.1", R"({"android_version":"abc"})", false},
        {"3.1", "", false},
        {"3.1", "not json", false},
        {"", R"({"android_version":"3.1"})", false},
        {"1.0.0", R"({"android_version":"1.0.0","ios_version":"9.0"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.installed + " vs " + c.remote);
        EXPECT_EQ(PopUpHandler::IsUpdateRequired(c.installed, c.remote), c.shown);
    }
}

TEST_F(InfoPopupsTest, AnOlderAppShowsTheUpdateNoticeWhichStaysUnlessRedirectionMayCloseIt) {
    GameObject* factoryHost = GameObject::Create("PopUpManagerScript");
    factoryHost->AddComponent<RectTransform>();
    factoryHost->AddComponent<Canvas>();
    auto* factory = factoryHost->AddComponent<PopUpManagerScript>();
    // The factory can make just the popups whose template it holds, so the notice's template is
    // loaded before a handler starts.
    factory->UpdateRequiredPopUp = Ref<GameObject>(Resources::Load<GameObject>("Popups/UpdateRequiredPopUp"));
    Frames(1);
    Application::SetVersion("3.1");
    // The title data is in place before the handler starts, so the check finds a version to
    // compare.
    TitleData({{"appVersion", R"({"android_version":"3.1.0"})"}});

    for (bool mayClose : {false, true}) {
        SCOPED_TRACE(mayClose);
        // The flag is static, so it is set on each pass, before the button is pressed.
        TitleDataManager::CloseUpdatePopupAfterRedirection = mayClose;
        engine::StoreReview::ResetForTests();
        GameObject* host = GameObject::Create("Handler");
        // The kind is chosen before the first frame, so the handler starts as an update check.
        host->AddComponent<PopUpHandler>()->_popUps = PopUps::UpdateRequiredPopUp;
        Frames(2);
        std::vector<UpdateRequiredPopUp*> shown = Runtime::Get().FindObjectsOfType<UpdateRequiredPopUp>();
        // Exactly one is expected on both passes, so the first pass has to remove its notice
        // before the second begins.
        ASSERT_EQ(shown.size(), 1u);
        Ref<UpdateRequiredPopUp> notice(shown.front());
        notice.Get()->updateButton.Get()->onClick.Invoke();
        Frames(1);
        EXPECT_EQ(StoreReview::Recorded(), std::vector<std::string>{"LaunchReview"});
        // The store page opens both times; the flag decides only whether the notice is gone
        // afterwards.
        EXPECT_EQ(notice.Get() != nullptr, !mayClose);
        // When the flag was false the notice is still there and is removed by hand. The handler
        // goes too, so the next pass starts with a new one.
        if (notice.Get()) Object::Destroy(notice.Get()->gameObject());
        Object::Destroy(host);
        Frames(1);
    }
}

TEST_F(InfoPopupsTest, ACurrentAppShowsNoUpdateNotice) {
    GameObject* factoryHost = GameObject::Create("PopUpManagerScript");
    factoryHost->AddComponent<RectTransform>();
    auto* factory = factoryHost->AddComponent<PopUpManagerScript>();
    factory->UpdateRequiredPopUp = Ref<GameObject>(Resources::Load<GameObject>("Popups/UpdateRequiredPopUp"));
    Application::SetVersion("3.1.0");
    // Here the remote version lacks the third part. Missing ranks below the installed 0, so the
    // app counts as current.
    TitleData({{"appVersion", R"({"android_version":"3.1"})"}});
    GameObject::Create("Handler")->AddComponent<PopUpHandler>()->_popUps = PopUps::UpdateRequiredPopUp;
    Frames(2);
    EXPECT_TRUE(Runtime::Get().FindObjectsOfType<UpdateRequiredPopUp>().empty());
}

TEST_F(InfoPopupsTest, AnUpdateCheckHandlerBesideTheHiddenTitleOneOpensNoSecondNotice) {
    GameObject* factoryHost = GameObject::Create("PopUpManagerScript");
    factoryHost->AddComponent<RectTransform>();
    auto* factory = factoryHost->AddComponent<PopUpManagerScript>();
    factory->AlreadyHiddenPopup = Ref<GameObject>(Resources::Load<GameObject>("Popups/AlreadyHiddenPopup"));
    GameObject* screen = GameObject::Create("HomeScene");
    screen->AddComponent<PopUpHandler>();
    // The first handler keeps its default kind and this one is set to the update check. Both live
    // on one object and hear the same static event, so the second must leave it alone.
    screen->AddComponent<PopUpHandler>()->_popUps = PopUps::UpdateRequiredPopUp;
    Frames(1);
    // Raised after a frame, when both handlers have started. Had the update handler answered as
    // well, two notices would be found.
    PopUpHandler::onShowHidden.Invoke();
    Frames(1);
    EXPECT_EQ(Runtime::Get().FindObjectsOfType<AlreadyHidden>().size(), 1u);
}

// ---- native dialogs ----

class NativePopupTest : public InfoPopupsTest {
protected:
    // Headless dialogs wait for a queued answer instead of a person. The base SetUp runs first, so
    // its preparation cannot undo this setting.
    void SetUp() override {
        InfoPopupsTest::SetUp();
        AlertDialog::SetHeadless(true);
    }
    // Until every dialog was answered and its answer reached the listeners.
    bool Answered() {
        // Both counts have to reach zero: an answered dialog hands its answer to the main thread,
        // and the callback runs when that queue is worked off. Waiting for the dialogs alone could
        // check too early.
        return StepUntil([] { return AlertDialog::PendingCount() == 0 && MainThreadDispatcher::PendingCount() == 0; });
    }
};

TEST_F(NativePopupTest, ATwoButtonDialogRunsOnlyTheChosenCallbackOnceAndIgnoresARepeat) {
    int positive = 0, negative = 0;
    NativePopup::ShowTwoButtonsPopup(
        "Leave?", "Your page is saved.", "Leave", "Stay", [&] { ++positive; }, [&] { ++negative; });
    ASSERT_TRUE(AlertDialog::LastShown());
    // The tag ties an answer to the kind of dialog: two-button dialogs use this one and one-button
    // dialogs another.
    EXPECT_EQ(AlertDialog::LastShown()->tag, "11122");
    EXPECT_EQ(AlertDialog::LastShown()->title, "Leave?");
    AlertDialog::QueueAnswer(0);  // the first button shown is the positive one
    ASSERT_TRUE(Answered());
    EXPECT_EQ(positive, 1);
    EXPECT_EQ(negative, 0);
    // The shared instance exists after the first dialog although the test did not create it.
    ASSERT_TRUE(NativePopup::sharedInstance.Get());
    EXPECT_EQ(NativePopup::sharedInstance.Get()->gameObject()->name(), "NativePopup");

    // The same report again, and the other button late: nothing runs.
    QXAlertView::sharedInstance()->AlertViewTapped("11122_-1");
    // A report is the tag, an underscore and the button's number: -1 for the positive button and
    // -2 for the negative. One answer uses up both callbacks, so neither report finds something to
    // run.
    QXAlertView::sharedInstance()->AlertViewTapped("11122_-2");
    EXPECT_EQ(positive, 1);
    EXPECT_EQ(negative, 0);
}

TEST_F(NativePopupTest, AOneButtonDialogShowsTheMessageAsTitleAndAnswersOnlyIndexZero) {
    int ran = 0;
    // The first argument is not displayed; the message takes the title's place.
    NativePopup::ShowInformativePopup("Not shown", "Your download is ready.", "OK", [&] { ++ran; });
    ASSERT_TRUE(AlertDialog::LastShown());
    EXPECT_EQ(AlertDialog::LastShown()->title, "Your download is ready.");
    EXPECT_EQ(AlertDialog::LastShown()->buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(AlertDialog::LastShown()->tag, "21212");
    // The rejected reports vary one thing at a time: another index, another dialog's tag, a cut
    // tag, and an index that is not a number. None of them may use up the callback, because the
    // real answer below still has to run it.
    for (const char* wrong : {"21212_1", "21212_-1", "11122_0", "12_0", "21212_x"})
        QXAlertView::sharedInstance()->AlertViewTapped(wrong);
    EXPECT_EQ(ran, 0);
    AlertDialog::QueueAnswer(0);
    ASSERT_TRUE(Answered());
    EXPECT_EQ(ran, 1);
    // The callback is gone after its first run, so a repeated report leaves the count at 1.
    QXAlertView::sharedInstance()->AlertViewTapped("21212_0");
    EXPECT_EQ(ran, 1);
}

TEST_F(NativePopupTest, ACallbackMayOpenTheNextDialogAndANewDialogReplacesTheOldCallbacks) {
    int first = 0, second = 0, third = 0;
    // The second dialog is stored while the first callback is still running. The old callback
    // therefore has to be taken out of its slot before it is called; clearing the slot afterwards
    // would wipe the new one.
    NativePopup::ShowInformativePopup("", "One", "OK", [&] {
        ++first;
        NativePopup::ShowInformativePopup("", "Two", "OK", [&] { ++second; });
    });
    // Reports are passed in directly here, without queued answers, so the callbacks run within the
    // call.
    QXAlertView::sharedInstance()->AlertViewTapped("21212_0");
    EXPECT_EQ(first, 1);
    QXAlertView::sharedInstance()->AlertViewTapped("21212_0");
    EXPECT_EQ(second, 1) << "the callback stored by the first one's callback survives";
    // This dialog is replaced before it is answered. Had its callback survived, the report below
    // would raise the first counter to 2.
    NativePopup::ShowInformativePopup("", "Three", "OK", [&] { ++first; });
    NativePopup::ShowInformativePopup("", "Four", "OK", [&] { ++third; });
    QXAlertView::sharedInstance()->AlertViewTapped("21212_0");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(third, 1);
}

// ---- small popups ----

TEST_F(InfoPopupsTest, NoInternetYesClosesThePopupAndRetriesOnlyWhenOnline) {
    // The list holds the values the retry event should carry: nothing when offline, a single true
    // when online.
    struct Case {
        NetworkReachability reachability;
        std::vector<bool> raised;
    };
    for (const Case& c : {Case{NetworkReachability::NotReachable, {}},
                          Case{NetworkReachability::ReachableViaLocalAreaNetwork, {true}}}) {
        Application::SetInternetReachability(c.reachability);
        std::vector<bool> raised;
        // The event is static and this listener writes into a local list, so it must be removed
        // before the pass ends.
        NoInternetPopUpScript::OnInternetYesButtonClick.Add([&](bool online) { raised.push_back(online); });
        Ref<GameObject> popup(Open("NoInternetPopUp"));
        popup.Get()->GetComponent<NoInternetPopUpScript>()->YesButton.Get()->onClick.Invoke();
        Frames(1);
        // The popup closes whether or not the retry was raised.
        EXPECT_FALSE(popup.Get());
        EXPECT_EQ(raised, c.raised);
        NoInternetPopUpScript::OnInternetYesButtonClick.Clear();
    }
}

TEST_F(InfoPopupsTest, TheSpinnerTurnsTwoHundredDegreesASecondAtAnyFrameRate) {
    // Half a second is 15 frames at 30 a second and 30 frames at 60. Both must turn the sign by
    // 200 * 0.5 = 100 degrees, which a fixed step per frame would not do.
    for (int fps : {30, 60}) {
        SCOPED_TRACE(fps);
        Ref<GameObject> popup(Open("LoadingPopUp"));
        auto* spinner = popup.Get()->GetComponent<LoadingPopUpScript>();
        ASSERT_TRUE(spinner->signImage.Get());
        EXPECT_EQ(spinner->degreesPerSecond, 200.0f);
        Transform* turned = spinner->signImage.Get()->transform();
        const float before = turned->localEulerAngles().z;
        // The angle wraps at 360, so the difference is brought back into range below. From 10 to
        // 270 it is 10 - 270 + 720 = 460, and the remainder by 360 is 100. Adding 720 keeps the
        // value positive, as fmod would keep a minus sign.
        Runtime::Get().StepFrames(fps / 2, 1.0 / fps);  // half a second
        // Clockwise: the angle falls by 100 degrees (mod 360).
        const float turnedBy = std::fmod(before - turned->localEulerAngles().z + 720.0f, 360.0f);
        EXPECT_NEAR(turnedBy, 100.0f, 0.5f);
        Object::Destroy(popup.Get());
        Frames(1);
    }
}

TEST_F(InfoPopupsTest, PermissionAnswersStoreTheStatusAndSwitchDelivery) {
    struct Case {
        bool yes;
        NotificationStatus stored;
        std::vector<PushService::Call> calls;
    };
    // Yes switches the subscription on and then asks the system for permission, in that order. No
    // switches it off and asks nothing.
    const std::vector<Case> cases = {
        {true, NotificationStatus::ON, {{"SetSubscription", "true"}, {"PromptForPermission", ""}}},
        {false, NotificationStatus::Off, {{"SetSubscription", "false"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yes);
        PushService::ResetForTests();
        // The stored status starts as the opposite of the expected one, so an answer that stored
        // nothing would be noticed.
        ZorlaAppManager::SetNotificationStatus(c.yes ? NotificationStatus::Off : NotificationStatus::ON);
        Ref<GameObject> popup(Open("PermissionPopUp"));
        auto* script = popup.Get()->GetComponent<PermissionPopUpScript>();
        (c.yes ? script->YesButton : script->NoButton).Get()->onClick.Invoke();
        Frames(1);
        EXPECT_FALSE(popup.Get());
        EXPECT_EQ(ZorlaAppManager::NotificationStatus(), c.stored);
        std::vector<PushService::Call> calls;
        // Starting the service is not part of the answer, so that call is left out before the
        // lists are compared.
        for (const PushService::Call& call : PushService::Recorded())
            if (call.method != "Initialize") calls.push_back(call);
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(InfoPopupsTest, HideTitleYesOpensTheGateWhosePassHidesTheTitleAndGoesHome) {
    // The profile is shared with the player list, so what the gate stores there can be read
    // through this pointer.
    auto child = std::make_shared<PlayerProfile>("Mia", 5, 0);
    PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
    PlayerDataManager::PlayerProfileList = PlayerProfiles{child};
    PlayerDataManager::CurrentPlayerProfileIndex = 0;
    auto bundle = std::make_shared<QX::CatalogBundle>();
    bundle->displayName = "Moon Lantern";
    // The title to hide is the one set as the synopsis screen's current bundle; its display name
    // is what ends up in the child's list.
    DataControllerSynopsisScene::catalogBundle = bundle;
    Application::SetInternetReachability(NetworkReachability::NotReachable);

    Ref<GameObject> popup(Open("ContentHidePopUp"));
    auto* question = popup.Get()->GetComponent<ContentHidePopUpScript>();
    // No hides the panel and leaves the flag alone. The popup object stays, so the same one can be
    // used for the Yes answer.
    question->NoButton.Get()->onClick.Invoke();
    EXPECT_FALSE(question->Popuppanel.Get()->activeSelf());
    EXPECT_FALSE(DataManager::HiideContentPage);
    // The panel is shown again by hand, so that its disappearance after Yes is the work of that
    // button.
    question->Popuppanel.Get()->SetActive(true);

    question->YesButton.Get()->onClick.Invoke();
    Frames(1);
    EXPECT_TRUE(ContentHidePopUpScript::HideObejctcalled);
    EXPECT_TRUE(DataManager::HiideContentPage);
    EXPECT_FALSE(question->Popuppanel.Get()->activeSelf());
    // Being active in the hierarchy is the stricter check: it fails if a parent of the gate is
    // switched off.
    ASSERT_TRUE(question->ParentalPage.Get()->activeInHierarchy()) << "the gate is open";
    EXPECT_TRUE(question->ParentalPage.Get()->GetComponent<Parental_page>()->parentalPage.Get()->activeSelf());

    Parental_page::HideContent();  // the gate's success step
    ASSERT_TRUE(StepUntil([this] { return ActiveScene() == "HomeScene"; }));
    // The hidden list is optional and may not exist yet; it then reads as empty and the comparison
    // fails with a readable difference.
    EXPECT_EQ(child->hideContent.value_or(std::vector<std::string>{}), std::vector<std::string>{"Moon Lantern"});
}

TEST_F(InfoPopupsTest, AlreadyHiddenGoesToTheHiddenTitlesBehindTheGateOrCancels) {
    // Set to true first, so that Cancel is seen to clear it.
    DataManager::HideBAse = true;
    Ref<GameObject> popup(Open("AlreadyHiddenPopup"));
    auto* notice = popup.Get()->GetComponent<AlreadyHidden>();
    notice->GoT0Setting();
    Frames(1);
    EXPECT_TRUE(DataManager::HiddenSettingButton);
    EXPECT_FALSE(notice->popup.Get()->activeSelf());
    EXPECT_TRUE(notice->Parental.Get()->activeInHierarchy());
    Parental_page::HideContent();
    // The same success step led to HomeScene in the test before. After the settings button was
    // chosen it has to lead to the hidden titles.
    ASSERT_TRUE(StepUntil([this] { return ActiveScene() == "HideContent"; }));

    // The scene has changed since the first notice, so Cancel is tried on a new one.
    Ref<GameObject> again(Open("AlreadyHiddenPopup"));
    again.Get()->GetComponent<AlreadyHidden>()->CancelButton.Get()->onClick.Invoke();
    Frames(1);
    EXPECT_TRUE(DataManager::onAlreadyPopUp);
    EXPECT_FALSE(DataManager::HideBAse);
    EXPECT_FALSE(again.Get()) << "a factory notice with nothing left to show closes";
}

// ---- share the love ----

TEST_F(InfoPopupsTest, TheShareSheetGetsTheWholeTextWhichAlsoGoesToTheClipboard) {
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
    ShareLove::SetShareLink("https://zorla.example/get");
    GameObject* host = GameObject::Create("ShareLove");
    auto* share = host->AddComponent<ShareLove>();
    GameObject* notice = GameObject::Create("CopiedNotice");
    // Starts hidden, so that seeing it active later proves the copy switched it on.
    notice->SetActive(false);
    share->copiedNotice = Ref<GameObject>(notice);

    // The event and the sheet are separate calls; the share event is recorded here.
    share->SetShareAnalytic();
    share->ShowShareSheet();
    // The shared text is the fixed sentence, a space and the link set above. The sheet and the
    // clipboard must get the same string.
    const std::string text =
        "Salaam, have you tried the Zorla Stories app? We love it. It's full of fungames and stories that teach "
        "kids about Islam. https://zorla.example/get";
    const std::string subject = "Zorla Stories: Halal entertainment for Muslim kids";
    ASSERT_EQ(ShareSheet::Recorded().size(), 1u);
    EXPECT_EQ(ShareSheet::Recorded()[0].text, text);
    EXPECT_EQ(ShareSheet::Recorded()[0].subject, subject);
    EXPECT_EQ(ShareSheet::Recorded()[0].title, subject);
    EXPECT_EQ(Clipboard::Recorded(), std::vector<std::string>{text});
    EXPECT_TRUE(notice->activeSelf());

    share->LeaveReview();
    EXPECT_EQ(StoreReview::Recorded(), std::vector<std::string>{"LaunchReview"});
    std::vector<std::string> events;
    if (auto* local = dynamic_cast<LocalAnalytics*>(&AnalyticsClient::Default()))
        for (const nlohmann::json& record : local->Recorded()) events.push_back(record.value("event", ""));
    // Two events in the order of the calls. Opening the sheet adds none of its own, and a client
    // other than the local one would leave the list empty and fail here.
    EXPECT_EQ(events, (std::vector<std::string>{"ShareZorlaButtonClicked", "WriteReviewButtonClicked"}));
    // A space becomes %20 and not a plus sign, so a real plus has to be written as %2B to stay
    // distinct.
    EXPECT_EQ(ShareLove::MyEscapeURL("a b+c"), "a%20b%2Bc");
}

}  // namespace
