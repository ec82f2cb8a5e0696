/*
 * Shows a modal panel for a named target, built from a layout or, if that fails, in code. The
 * arguments serve twice: joined as the details text and, on the first onEnter, logged and
 * recorded. Buttons and keys lead to pressDefault or close, and m_closed makes the closing happen
 * once. The touch priorities keep the panel's buttons ahead of its shield.
 */
#include "frame/PlaceholderLayer.h"

#include <nlohmann/json.hpp>

#include "backend/Recorder.h"
#include "base/Log.h"
#include "frame/SoundEffectControl.h"
#include "layout/LayoutReader.h"
#include "nodes/LabelProtocol.h"
#include "nodes/LabelTTF.h"
#include "nodes/LayerColor.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "scene/Director.h"

namespace {
constexpr const char* kFont = "DejaVuSans-Bold.ttf";
}

PlaceholderLayer* PlaceholderLayer::create(const std::string& name, const std::string& title, Args args) {
    auto* layer = new PlaceholderLayer();
    if (layer->initWith(name, title, std::move(args))) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool PlaceholderLayer::initWith(const std::string& name, const std::string& title, Args args) {
    if (!eng::Layer::init()) return false;
    m_target = name;
    m_args = std::move(args);
    setName(name);
    // Joins the arguments one per line, so page 1 and from "map" give "page: 1", a line break,
    // "from: map". This has to precede the panel, since both ways of building it show m_details.
    for (const Arg& a : m_args) {
        if (!m_details.empty()) m_details += "\n";
        m_details += a.key + ": " + a.value;
    }
    setTouchMode(true);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);

    eng::LayoutReader reader;
    // Reading calls back into onAssignMember and onResolveMenuItemSelector, which fill the three
    // member pointers checked next. A root alone is not enough: without a title, details or menu
    // the panel could not be used.
    eng::Node* root = reader.readNodeGraphFromFile(kLayout, this);
    if (root && m_title && m_detailsNode && m_menu) {
        addChild(root);
        dynamic_cast<eng::LabelProtocol*>(m_title)->setString(title);
        dynamic_cast<eng::LabelProtocol*>(m_detailsNode)->setString(m_details);
    } else {
        eng::log::error("PlaceholderLayer: \"%s\" gave no panel with a title, details and buttons; showing a plain one",
                        kLayout);
        // Some of these may have been assigned from a graph that was not added to this layer, so
        // they are cleared before the plain panel sets its own.
        m_title = m_detailsNode = nullptr;
        m_menu = nullptr;
        buildPlainPanel(title);
    }
    // Its buttons go before the panel's own touch shield.
    m_menu->setTouchPriority(kTouchPriority - 1);
    return true;
}

// Fallback without the layout file. It sets the same three members, so setDetailsText and
// setPriorities work on either panel.
void PlaceholderLayer::buildPlainPanel(const std::string& title) {
    eng::Size win = eng::Director::getInstance()->getWinSize();
    addChild(eng::LayerColor::create({0, 0, 0, 170}, win.width, win.height));
    auto* titleLabel = eng::LabelTTF::create(title, kFont, 40);
    titleLabel->setPosition({win.width / 2, win.height / 2 + 90});
    addChild(titleLabel);
    m_title = titleLabel;
    auto* details = eng::LabelTTF::create(m_details, kFont, 24);
    details->setPosition({win.width / 2, win.height / 2});
    addChild(details);
    m_detailsNode = details;
    auto* ok = eng::MenuItemLabel::create(eng::LabelTTF::create("OK", kFont, 36),
                                          [this](eng::Ref* sender) { buttonClicked(sender); });
    // The default tag makes buttonClicked treat OK like Return: the caller's action runs, then the
    // panel closes.
    ok->setTag(kDefaultTag);
    ok->setPosition({win.width / 2, win.height / 2 - 110});
    m_menu = eng::Menu::create(ok);
    // With the menu at the origin, the item's position above is in window coordinates.
    m_menu->setPosition({0, 0});
    addChild(m_menu);
}

void PlaceholderLayer::setDetailsText(const std::string& text) {
    m_details = text;
    if (auto* l = dynamic_cast<eng::LabelProtocol*>(m_detailsNode)) l->setString(text);
}

// Lower numbers are served first, so buttons should be below shield, as in the -196 and -195 set
// by initWith; otherwise the shield claims the touch before the buttons see it.
void PlaceholderLayer::setPriorities(int shield, int buttons) {
    setTouchPriority(shield);
    if (m_menu) m_menu->setTouchPriority(buttons);
}

bool PlaceholderLayer::onAssignMember(eng::Ref*, const std::string& memberName, eng::Node* node) {
    if (memberName == "placeholder_title" || memberName == "placeholder_details") {
        // A node of another type is stored as null, which makes initWith fall back to the plain
        // panel. That is why its later casts to LabelProtocol find a label.
        eng::Node* label = dynamic_cast<eng::LabelProtocol*>(node) ? node : nullptr;
        if (!label)
            eng::log::error("PlaceholderLayer: member '%s' is a %s, not a label", memberName.c_str(),
                            node->getClassName());
        (memberName == "placeholder_title" ? m_title : m_detailsNode) = label;
        return true;
    }
    ENG_LAYOUT_MEMBER("placeholder_menu", eng::Menu, m_menu);
    return false;
}

eng::MenuSelector PlaceholderLayer::onResolveMenuItemSelector(eng::Ref*, const std::string& selectorName) {
    ENG_LAYOUT_MENU_SELECTOR("button", PlaceholderLayer::buttonClicked);
    return {};
}

std::string PlaceholderLayer::arg(const std::string& key) const {
    // The first match wins if a key was given twice.
    for (const Arg& a : m_args)
        if (a.key == key) return a.value;
    return {};
}

void PlaceholderLayer::onEnter() {
    eng::Layer::onEnter();
    // A layer can enter the scene more than once, but its opening is reported once. A subclass
    // that called setReportOnEnter(false) has this flag set beforehand.
    if (!m_reported) {
        m_reported = true;
        report();
    }
}

void PlaceholderLayer::report() const {
    std::string line = m_target;
    for (const Arg& a : m_args) line += " " + a.key + "=" + a.value;
    eng::log::info("placeholder opened: %s", line.c_str());
    if (!eng::isRecording()) return;
    nlohmann::json fields = nlohmann::json::object();
    fields["name"] = m_target;
    // Every opening names a page; a screen without pages opens on 0.
    fields["page"] = 0;
    for (const Arg& a : m_args) {
        if (a.number) {
            // Only the integer constructors set number, and they fill value with std::to_string,
            // so the parse gets back the original. An argument page 1 replaces the 0 above with
            // the number 1, while a bool is recorded as "yes" or "no".
            fields[a.key] = std::stoll(a.value);
        } else {
            fields[a.key] = a.value;
        }
    }
    eng::recordEvent(kEvent, fields);
}

void PlaceholderLayer::buttonClicked(eng::Ref* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    // Any other tag, or a sender that is not a node, just closes the panel.
    if (item && item->getTag() == kDefaultTag) {
        pressDefault();
    } else {
        close();
    }
}

void PlaceholderLayer::pressDefault() {
    if (m_closed) return;
    if (m_onDefault) {
        // Runs a copy, so the action may call setOnDefault without destroying the function being
        // executed. If it closes the panel itself, the close below returns at once.
        std::function<void()> fn = m_onDefault;
        fn();
    }
    close();
}

void PlaceholderLayer::close() {
    if (m_closed) return;
    // Set before anything else, so a close or pressDefault reached from the steps below does
    // nothing.
    m_closed = true;
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic(kCloseSound);
    eng::log::info("placeholder closed: %s", m_target.c_str());
    // Moved to a local so that it no longer depends on this layer, and called last so the
    // follow-up finds the panel already out of the tree.
    std::function<void()> then = std::move(m_onClose);
    // The parent's removal keeps this alive until the frame ends.
    removeFromParentAndCleanup(true);
    if (then) then();
}

bool PlaceholderLayer::ccTouchBegan(eng::Touch*) { return true; }

// Modal: while it is up no key reaches what lies beneath.
bool PlaceholderLayer::keyClaimed(eng::KeyCode) { return !m_closed; }

void PlaceholderLayer::keyBackClicked() { close(); }

void PlaceholderLayer::keyPressed(eng::KeyCode key) {
    if (key == eng::KeyCode::Enter) pressDefault();
}
