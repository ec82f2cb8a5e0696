/*
 * Builds a modal dialog and reports one yes or no through a callback. Each factory fills in the
 * texts and make() loads the layout, falling back to plain nodes built in code when that fails.
 * Buttons, keys and the countdown all go through accept(), cancel() or tick() and end in answer(),
 * which guards against a second answer. The type decides which of these inputs count.
 */
#include "bridge/DesktopDialog.h"

#include "base/Log.h"
#include "bridge/PurchaseCatalog.h"
#include "data/DataCenter.h"
#include "data/UserDataCenter.h"
#include "layout/LayoutReader.h"
#include "nodes/LabelProtocol.h"
#include "nodes/LabelTTF.h"
#include "nodes/LayerColor.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "platform/Audio.h"
#include "platform/KeyValueStore.h"
#include "scene/Director.h"

namespace {
constexpr const char* kFont = "DejaVuSans-Bold.ttf";

// A null or non-label node is skipped by the cast, so layouts may leave out optional labels.
void setText(eng::Node* label, const std::string& text) {
    if (auto* l = dynamic_cast<eng::LabelProtocol*>(label)) l->setString(text);
}

// The options' effects switch (true: off); the bridge plays its few sounds
// without the frame's sound control.
void playEffect(const char* name) {
    if (DataCenter::SharedDataCenter()->user().store().getBoolForKey("sound_effect_switch", false)) return;
    eng::Audio::getInstance().playEffect(name);
}
}  // namespace

DesktopDialog* DesktopDialog::make(Type type, const char* layout, const Texts& texts, Done done) {
    auto* d = new DesktopDialog();
    // A dialog whose init fails is deleted by hand because it has not been autoreleased yet.
    if (!d->init()) {
        delete d;
        return nullptr;
    }
    d->autorelease();
    // The type has to be set before building, since buildPlain() and counts() depend on it.
    d->m_type = type;
    d->m_done = std::move(done);
    d->m_title = texts.title;
    d->m_text = texts.text;
    d->setTouchMode(true);
    d->setTouchPriority(kTouchPriority);
    d->setSwallowsTouches(true);
    d->setTouchEnabled(true);
    d->setKeypadEnabled(true);
    if (!d->build(layout, texts)) d->buildPlain(texts);
    if (d->counts()) {
        d->m_secondsLeft = type == Type::Interstitial ? kInterstitialSeconds : kVideoSeconds;
        // Comes after the labels exist, so the full time is on screen at once and not only after
        // the first frame. For a video this also plays the first tick sound.
        d->showCountdown();
    }
    return d;
}

DesktopDialog* DesktopDialog::createPurchase(const PurchaseProduct& product, bool again, Done done) {
    Texts t;
    // Asked again at start-up: the last run never heard how it ended.
    t.title = again ? "FINISH PURCHASE" : "BUY";
    t.text = product.title;
    t.price = product.price;
    t.note = kTestPurchaseNote;
    t.accept = "BUY";
    t.cancel = "CANCEL";
    t.coins = product.coins > 0;
    t.diamonds = product.diamonds > 0;
    return make(Type::Purchase, kPurchaseLayout, t, std::move(done));
}

DesktopDialog* DesktopDialog::createSignIn(const std::string& service, Done done) {
    Texts t;
    t.title = "SIGN IN";
    t.text = "Sign in to " + service + "?";
    t.note = "TEST SIGN-IN - NO ACCOUNT IS USED";
    t.accept = "SIGN IN";
    t.cancel = "CANCEL";
    return make(Type::SignIn, kSignInLayout, t, std::move(done));
}

DesktopDialog* DesktopDialog::createInterstitial(int kind, Done done) {
    Texts t;
    t.title = "ADVERTISEMENT";
    t.text = "An interstitial (kind " + std::to_string(kind) + ") would show here.";
    t.note = "TEST AD - NOTHING IS SHOWN ON THE DESKTOP";
    return make(Type::Interstitial, kInterstitialLayout, t, std::move(done));
}

DesktopDialog* DesktopDialog::createRewardedVideo(Done done) {
    Texts t;
    t.title = "FREE COINS";
    t.text = "Watch the video to the end for your free coins.";
    t.note = "TEST VIDEO - ESCAPE STOPS IT, WITH NO REWARD";
    t.cancel = "STOP";
    return make(Type::RewardedVideo, kVideoLayout, t, std::move(done));
}

bool DesktopDialog::build(const char* layout, const Texts& t) {
    eng::LayoutReader reader;
    // While reading, the layout hands its named nodes to onAssignMember(), which fills the label
    // and icon slots used below.
    eng::Node* root = reader.readNodeGraphFromFile(layout, this);
    // Only the title and the text are required; the other slots may stay null.
    if (!root || !m_titleLabel || !m_textLabel) {
        eng::log::error("DesktopDialog: \"%s\" gave no dialog with a title and a text; showing a plain one", layout);
        // The slots may point into the graph that is being given up, so they are cleared before
        // buildPlain() sets its own.
        m_titleLabel = m_textLabel = m_noteLabel = m_priceLabel = m_countdownLabel = nullptr;
        m_acceptLabel = m_cancelLabel = m_coinIcon = m_diamondIcon = nullptr;
        return false;
    }
    addChild(root);
    setText(m_titleLabel, t.title);
    setText(m_textLabel, t.text);
    setText(m_noteLabel, t.note);
    setText(m_priceLabel, t.price);
    setText(m_acceptLabel, t.accept);
    setText(m_cancelLabel, t.cancel);
    if (m_coinIcon) m_coinIcon->setVisible(t.coins);
    // Only one icon shows: a package with both coins and diamonds gets the coin icon.
    if (m_diamondIcon) m_diamondIcon->setVisible(t.diamonds && !t.coins);
    return true;
}

void DesktopDialog::buildPlain(const Texts& t) {
    eng::Size win = eng::Director::getInstance()->getWinSize();
    addChild(eng::LayerColor::create({10, 4, 8, 190}, win.width, win.height));
    const float cx = win.width / 2, cy = win.height / 2;
    auto* title = eng::LabelTTF::create(t.title, kFont, 40);
    title->setPosition({cx, cy + 150});
    addChild(title);
    m_titleLabel = title;
    // The price becomes a second line of the text here, so m_priceLabel stays null in a plain
    // dialog.
    auto* text = eng::LabelTTF::create(t.text + (t.price.empty() ? "" : "\n" + t.price), kFont, 26, {700, 0},
                                       eng::TextHAlign::Center);
    text->setPosition({cx, cy + 40});
    addChild(text);
    m_textLabel = text;
    auto* note = eng::LabelTTF::create(t.note, kFont, 18);
    note->setPosition({cx, cy - 60});
    addChild(note);
    m_noteLabel = note;
    if (counts()) {
        auto* count = eng::LabelTTF::create("", kFont, 40);
        count->setPosition({cx, cy - 140});
        addChild(count);
        m_countdownLabel = count;
        // An interstitial closes by itself and gets no buttons.
        if (m_type == Type::Interstitial) return;
    }
    auto button = [this](const std::string& label, int tag) {
        auto* item = eng::MenuItemLabel::create(eng::LabelTTF::create(label, kFont, 34),
                                                [this](eng::Ref* sender) { onButton(sender); });
        // The same tags as in the layouts, so onButton() serves both kinds of dialog.
        item->setTag(tag);
        return item;
    };
    auto* menu = m_type == Type::RewardedVideo
                     ? eng::Menu::create(button(t.cancel, kTagCancel))
                     : eng::Menu::create(button(t.accept, kTagAccept), button(t.cancel, kTagCancel));
    menu->alignItemsHorizontallyWithPadding(120);
    // A video's button sits lower to leave room for the countdown at 140 below the centre.
    menu->setPosition({cx, cy - (m_type == Type::RewardedVideo ? 220 : 150)});
    menu->setTouchPriority(kMenuTouchPriority);
    addChild(menu);
}

// True means the name belongs to this dialog, even when the node has the wrong type; the slot then
// stays null and the error is logged.
bool DesktopDialog::onAssignMember(eng::Ref*, const std::string& memberName, eng::Node* node) {
    static const std::pair<const char*, eng::Node * DesktopDialog::*> kSlots[] = {
        {"dialog_title", &DesktopDialog::m_titleLabel},
        {"dialog_text", &DesktopDialog::m_textLabel},
        {"dialog_note", &DesktopDialog::m_noteLabel},
        {"dialog_price", &DesktopDialog::m_priceLabel},
        {"dialog_countdown", &DesktopDialog::m_countdownLabel},
        {"dialog_accept", &DesktopDialog::m_acceptLabel},
        {"dialog_cancel", &DesktopDialog::m_cancelLabel},
        {"dialog_icon_coins", &DesktopDialog::m_coinIcon},
        {"dialog_icon_diamonds", &DesktopDialog::m_diamondIcon},
    };
    for (const auto& [name, slot] : kSlots) {
        if (memberName != name) continue;
        // Icons are only shown or hidden, so any node will do, while the other slots must accept
        // text.
        const bool icon = memberName.rfind("dialog_icon", 0) == 0;
        if (!icon && !dynamic_cast<eng::LabelProtocol*>(node)) {
            eng::log::error("DesktopDialog: member '%s' is a %s, not a label", name, node->getClassName());
            return true;
        }
        this->*slot = node;
        return true;
    }
    if (memberName == "dialog_menu") {
        auto* menu = dynamic_cast<eng::Menu*>(node);
        if (!menu) {
            eng::log::error("DesktopDialog: member 'dialog_menu' is a %s, not a menu", node->getClassName());
            return true;
        }
        menu->setTouchPriority(kMenuTouchPriority);
        // Its buttons are told apart by their tags.
        for (eng::Node* child : menu->getChildren())
            if (auto* item = dynamic_cast<eng::MenuItem*>(child))
                item->setCallback([this](eng::Ref* sender) { onButton(sender); });
        return true;
    }
    return false;
}

// A layout can wire its buttons by this selector or through "dialog_menu"; both lead to
// onButton().
eng::MenuSelector DesktopDialog::onResolveMenuItemSelector(eng::Ref*, const std::string& selectorName) {
    ENG_LAYOUT_MENU_SELECTOR("button", DesktopDialog::onButton);
    return {};
}

void DesktopDialog::onButton(eng::Ref* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    // A sender that is no node gets -1, which matches neither button and is logged.
    const int tag = node ? node->getTag() : -1;
    if (tag == kTagAccept)
        accept();
    else if (tag == kTagCancel)
        cancel();
    else
        eng::log::error("DesktopDialog: button tag %d is neither accept (1) nor cancel (2)", tag);
}

void DesktopDialog::accept() {
    // The countdowns end by themselves: a video is watched to the end.
    if (!counts()) answer(true);
}

void DesktopDialog::cancel() {
    // An interstitial cannot be cancelled; only its countdown closes it.
    if (m_type != Type::Interstitial) answer(false);
}

void DesktopDialog::answer(bool accepted) {
    if (m_answered) return;
    // Set before the callback runs, so an accept, cancel or tick made from inside it cannot answer
    // again.
    m_answered = true;
    setVisible(false);
    eng::RefPtr<DesktopDialog> keep(this);  // the answer may drop the last other reference
    // The callback runs while the dialog is hidden but not yet removed by this method, so it may
    // still read the dialog's state.
    if (m_done) m_done(accepted);
    removeFromParent();
}

void DesktopDialog::tick(float dt) {
    if (!counts() || m_answered) return;
    m_secondsLeft -= dt;
    if (m_secondsLeft <= 0) {
        m_secondsLeft = 0;
        // The dialog may be destroyed by the time this returns, so no member may be touched
        // afterwards.
        answer(true);
        return;
    }
    showCountdown();
}

void DesktopDialog::showCountdown() {
    // Rounds up, so 2.5 seconds left shows 3 and 0.2 shows 1; the count does not sit on 0 before
    // closing.
    const int whole = static_cast<int>(m_secondsLeft + 0.999f);
    // Runs every frame but goes on only when the whole second changes, which keeps the sound to
    // one a second. The initial -1 lets the first call through.
    if (whole == m_shownSeconds) return;
    m_shownSeconds = whole;
    setText(m_countdownLabel, std::to_string(whole));
    if (m_type == Type::RewardedVideo) playEffect(kVideoTickSound);
}

bool DesktopDialog::keyClaimed(eng::KeyCode key) {
    // Both keys are claimed whatever the type, even where accept() or cancel() then ignores them.
    // Once answered, the dialog claims none.
    return !m_answered && (key == eng::KeyCode::Back || key == eng::KeyCode::Enter);
}

void DesktopDialog::keyBackClicked() { cancel(); }

void DesktopDialog::keyPressed(eng::KeyCode key) {
    if (key == eng::KeyCode::Enter) accept();
}
