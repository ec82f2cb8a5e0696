/*
 * Builds the rating prompt from its layout and turns button presses into actions. Presses reach
 * pressed() as a tag and a selector; a star goes on to pressStar(), which fixes the choice and
 * half a second later lets showView() pick the next view. pressDefault() takes the same path, with
 * the selector that suits the current view.
 */
#include "frame/AppRaterLayerNew.h"

#include <nlohmann/json.hpp>

#include "backend/Recorder.h"
#include "base/Log.h"
#include "bridge/PlatformService.h"
#include "frame/SoundEffectControl.h"

namespace {
constexpr const char* kStars[] = {"btn_Star_one", "btn_Star_two", "btn_Star_thr", "btn_Star_four", "btn_Star_five"};
}

AppRaterLayerNew* AppRaterLayerNew::create(eng::Node*) {
    auto* layer = new AppRaterLayerNew();
    if (!layer->init() || !layer->build(kLayout, kTouchPriority,
                                        {{"menu1", -143}, {"menu2", -144}, {"menu3", -145}, {"menu_star", -146}})) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    eng::recordEvent("rating_prompt_shown", nlohmann::json::object());
    return layer;
}

void AppRaterLayerNew::pressStar(int tag) {
    // m_chosen is -1 until the first star, so a later press or a tag outside kStars changes
    // nothing.
    if (m_chosen >= 0 || tag < 0 || tag > 4) return;
    m_chosen = tag;
    for (int i = 0; i <= tag; ++i)
        if (eng::Node* s = member(kStars[i])) s->setVisible(true);
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic("sound_slots_click.mp3");
    eng::recordEvent("rating_stars", nlohmann::json{{"stars", tag + 1}});
    scheduleOnce(&AppRaterLayerNew::showView, 0.5f);
}

void AppRaterLayerNew::showView(float) {
    // Tag 4, the fifth star, gives view 2; tags 0 to 3 give view 3.
    m_view = m_chosen == 4 ? 2 : 3;
    runTimeline(m_view == 2 ? "rate_view2" : "rate_view3");
}

void AppRaterLayerNew::pressed(int tag, const std::string& selector) {
    if (selector == "start") {
        pressStar(tag);
        return;
    }
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic("sound_slots_click.mp3");
    if (selector == "view2_rate_btn") {
        PlatformService::shared().rateUs();
    } else if (selector == "view3_contact_btn") {
        PlatformService::shared().sendEmail();
    } else if (selector != "view1_rate_close" && selector != "view2_rate_close" && selector != "view3_rate_close") {
        eng::log::error("AppRaterLayerNew: unknown handler \"%s\"", selector.c_str());
        return;
    }
    close();
}

void AppRaterLayerNew::pressDefault() {
    // Between a star press and showView(), m_view is still 1 and m_chosen is set, so no branch
    // matches and Return does nothing.
    if (m_view == 2) {
        pressed(1, "view2_rate_btn");
    } else if (m_view == 3) {
        pressed(1, "view3_contact_btn");
    } else if (m_chosen < 0) {
        // No stars picked yet: Return is "not now", as the cross.
        pressed(0, "view1_rate_close");
    }
}
