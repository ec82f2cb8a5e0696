/*
 * Builds and runs a modal shop layer with two sheets of packages, from a layout or, when that
 * fails, from plain panels. open() stores the wanted page in DataCenter; loading reads it back and
 * exchangeStoreInterface() brings that sheet to the front. A button press or Enter ends in buy(),
 * which locks the store through setBuying() and asks PurchaseLedger. The answer comes back as a
 * notification to BuyCallBack(), which unlocks at once on failure and after a short delay on
 * success. m_pageState needs care: before exchangeStoreInterface() it selects the page to show,
 * afterwards it holds the opposite value.
 */
#include "rewards/CoinStoreLayer.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "backend/Recorder.h"
#include "base/Log.h"
#include "base/NotificationCenter.h"
#include "bridge/PlatformStatus.h"
#include "bridge/PurchaseCatalog.h"
#include "bridge/PurchaseLedger.h"
#include "data/DataCenter.h"
#include "frame/SoundEffectControl.h"
#include "frame/SwallowTouchLayer.h"
#include "layout/LayerLoader.h"
#include "layout/LayoutReader.h"
#include "layout/NodeLoader.h"
#include "layout/NodeLoaderLibrary.h"
#include "nodes/LabelProtocol.h"
#include "nodes/LabelTTF.h"
#include "nodes/LayerColor.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "scene/Director.h"

namespace {

// A plain pointer that keeps nothing alive. open() and onEnter() set it; remove(), onExit() and
// the destructor clear it only while it still points at that same store, so an old store on its
// way out cannot wipe the entry of a newer one.
CoinStoreLayer* s_current = nullptr;

// Row 1 is the biggest package: "coin99" holds the button of tag 199.
constexpr const char* kRowSuffix[StorePackages::kRows] = {"99", "49", "19", "9", "4", "1"};

// A null node, or one that is no label, fails the cast and is skipped. Callers can therefore pass
// optional layout members without checking them first.
void setText(eng::Node* n, const std::string& text) {
    if (auto* l = dynamic_cast<eng::LabelProtocol*>(n)) l->setString(text);
}

std::string grouped(long long v) { return DataCenter::groupDigits(DataCenter::changeNumberToString(v), false); }

// Each row is a menu of its own, so its first menu item is taken as the buy button. A null menu
// gives null, which covers rows the layout lacks.
eng::MenuItem* firstItem(eng::Node* menu) {
    if (!menu) return nullptr;
    for (eng::Node* c : menu->getChildren())
        if (auto* item = dynamic_cast<eng::MenuItem*>(c)) return item;
    return nullptr;
}

}  // namespace

CoinStoreLayer* CoinStoreLayer::create() { return eng::createAutoreleased<CoinStoreLayer>(); }

CoinStoreLayer* CoinStoreLayer::create(eng::Ref* owner) {
    eng::NodeLoaderLibrary* lib = eng::NodeLoaderLibrary::createDefault();
    // The layout names its root by kLoaderName; this entry makes the reader build a CoinStoreLayer
    // for that name, which is why the result can be cast back to one.
    lib->registerNodeLoader(kLoaderName, eng::ClassNodeLoader<CoinStoreLayer, eng::LayerLoader>::create());
    eng::LayoutReader reader(lib);
    auto* store = dynamic_cast<CoinStoreLayer*>(reader.readNodeGraphFromFile(kLayout, owner));
    // m_loaded is set in onNodeLoaded() only when the background and both page sheets were bound.
    // A root of the right type without them is passed over as well.
    if (store && store->m_loaded) return store;
    eng::log::error("CoinStoreLayer: \"%s\" gave no store; showing a plain one", kLayout);
    store = create();
    if (store) store->buildPlain();
    return store;
}

CoinStoreLayer* CoinStoreLayer::open(eng::Node* parent, int page) {
    if (s_current) {
        eng::log::info("coin store: already open; page %d not opened again", page);
        return s_current;
    }
    if (!parent) return nullptr;
    // Must come before create(): the page is not passed along but read back from DataCenter while
    // the store is being built.
    DataCenter::SharedDataCenter()->setStorePage(page);
    CoinStoreLayer* store = create(nullptr);
    if (!store) return nullptr;
    parent->addChild(store, kZOrder);
    // onEnter() sets this too. Setting it here covers a parent that is not on stage yet, so a
    // second open() still finds this store.
    s_current = store;
    eng::recordEvent(
        "store_opened",
        nlohmann::json{{"page", page}, {"scene", static_cast<int>(DataCenter::SharedDataCenter()->getSceneType())}});
    eng::log::info("coin store: open on the %s page", store->isCoinPageShown() ? "coin" : "diamond");
    return store;
}

CoinStoreLayer* CoinStoreLayer::current() { return s_current; }

CoinStoreLayer::~CoinStoreLayer() {
    // The observers registered in onEnter() capture this, so none may outlive the object.
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    if (s_current == this) s_current = nullptr;
}

bool CoinStoreLayer::init() {
    if (!eng::Layer::init()) return false;
    setTouchMode(true);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

// ---------------------------------------------------------------------------
// Layout binding

bool CoinStoreLayer::onAssignMember(eng::Ref*, const std::string& memberName, eng::Node* node) {
    ENG_LAYOUT_MEMBER("button_menu", eng::Menu, m_buttonMenu);
    struct Slot {
        const char* name;
        eng::Node** slot;
    };
    // Members that are stored as they come, with no check of their type. The rows and their labels
    // are matched further down, where the type matters.
    const Slot nodes[] = {
        {"store_bg", &m_storeBg},
        {"coin_spr", &m_coins.sprite},
        {"diamond_spr", &m_diamonds.sprite},
        {"menu_buycoin_layer", &m_coins.buttons},
        {"menu_buydiamond_layer", &m_diamonds.buttons},
        {"most", &m_most},
        {"store_focus", &m_focusRing},
        {"store_coin_balance", &m_coinBalance},
        {"store_diamond_balance", &m_diamondBalance},
        {"tab_coins_on", &m_coinTab},
        {"tab_diamonds_on", &m_diamondTab},
    };
    for (const Slot& s : nodes) {
        if (memberName == s.name) {
            *s.slot = node;
            return true;
        }
    }
    // Names are put together for each page and compared whole, so "coin9" does not match "coin99".
    // Returning true means the name was recognised, even if the node had the wrong type and the
    // slot stays null.
    for (bool coins : {true, false}) {
        Page& p = page(coins);
        const std::string kind = coins ? "coin" : "diamond";
        for (int i = 0; i < StorePackages::kRows; ++i) {
            const size_t row = static_cast<size_t>(i);
            // Buttons are named by package and labels by row number. "coin1" is thus the button of
            // the last row (index 5), while "coin_num1" is a label of the first (index 0).
            if (memberName == kind + kRowSuffix[i]) {
                p.rows[row] = dynamic_cast<eng::Menu*>(node);
                if (!p.rows[row])
                    eng::log::error("CoinStoreLayer: member '%s' is a %s, not a menu", memberName.c_str(),
                                    node->getClassName());
                return true;
            }
            const std::string n = std::to_string(i + 1);
            const std::pair<std::string, eng::Node**> labels[] = {{kind + "_num" + n, &p.regular[row]},
                                                                  {kind + "_favorable" + n, &p.given[row]},
                                                                  {kind + "_price" + n, &p.price[row]},
                                                                  {kind + "_bonus" + n, &p.bonus[row]}};
            for (const auto& [name, slot] : labels) {
                if (memberName != name) continue;
                *slot = dynamic_cast<eng::LabelProtocol*>(node) ? node : nullptr;
                // A node of the wrong type leaves the slot null, and the code that uses it then
                // treats the label as absent.
                if (!*slot)
                    eng::log::error("CoinStoreLayer: member '%s' is a %s, not a label", memberName.c_str(),
                                    node->getClassName());
                return true;
            }
        }
    }
    return false;
}

eng::MenuSelector CoinStoreLayer::onResolveMenuItemSelector(eng::Ref*, const std::string& selectorName) {
    ENG_LAYOUT_MENU_SELECTOR("button", CoinStoreLayer::onPress);
    ENG_LAYOUT_MENU_SELECTOR("button_buy_coin", CoinStoreLayer::onPressBuyCoin);
    ENG_LAYOUT_MENU_SELECTOR("button_buy_diamond", CoinStoreLayer::onPressBuyDiamond);
    return {};
}

void CoinStoreLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader*) {
    // The hook can be called for other nodes of the graph too. Only when the store itself is
    // reported are its members bound and ready to use.
    if (node != this) return;
    reportMissingMembers();
    if (!m_storeBg || !m_coins.sprite || !m_diamonds.sprite) return;  // create() falls back to a plain store
    m_loaded = true;
    // The layer claims every touch at kTouchPriority (-196). The menus sit one step ahead at -197;
    // behind the layer they would never receive a press.
    if (m_buttonMenu) m_buttonMenu->setTouchPriority(kMenuPriority);
    for (bool coins : {true, false})
        for (eng::Menu* m : page(coins).rows)
            if (m) m->setTouchPriority(kMenuPriority);
    // From here to the next line m_pageState holds the requested page; exchangeStoreInterface()
    // uses it up and flips it. A stored 1 opens diamonds, while 0 or 2 opens coins.
    m_pageState = DataCenter::SharedDataCenter()->getStorePage();
    exchangeStoreInterface();
    writeRowLabels();
    showBalances();
    fitScreen();
}

// Only logs. A missing background or sheet makes onNodeLoaded() give up, while a missing menu or
// row leaves a store that works without it.
void CoinStoreLayer::reportMissingMembers() const {
    const std::pair<const char*, const void*> members[] = {
        {"store_bg", m_storeBg},
        {"coin_spr", m_coins.sprite},
        {"diamond_spr", m_diamonds.sprite},
        {"button_menu", m_buttonMenu},
        {"most", m_most},
    };
    for (const auto& [name, member] : members)
        if (!member) eng::log::error("CoinStoreLayer: layout member '%s' is missing", name);
    for (bool coins : {true, false})
        for (int i = 0; i < StorePackages::kRows; ++i)
            if (!page(coins).rows[static_cast<size_t>(i)])
                eng::log::error("CoinStoreLayer: layout member '%s%s' is missing; that package cannot be bought",
                                coins ? "coin" : "diamond", kRowSuffix[i]);
}

// Fills both pages from the package table. Labels that were not bound are null and skipped, so the
// plain store, which has only the given amounts, uses this method too.
void CoinStoreLayer::writeRowLabels() {
    for (int i = 0; i < StorePackages::kRows; ++i) {
        const size_t row = static_cast<size_t>(i);
        const StorePackages::Row& r = StorePackages::rows()[row];
        setText(m_coins.regular[row], grouped(r.regularCoins));
        setText(m_coins.given[row], grouped(r.coins));
        setText(m_coins.bonus[row], StorePackages::bonusText(r.regularCoins, r.coins));
        setText(m_diamonds.regular[row], grouped(r.regularDiamonds));
        setText(m_diamonds.given[row], grouped(r.diamonds));
        setText(m_diamonds.bonus[row], StorePackages::bonusText(r.regularDiamonds, r.diamonds));
        for (bool coins : {true, false}) {
            // The line through the regular amount spans its text.
            eng::Node* regular = page(coins).regular[row];
            eng::Node* line = regular ? regular->getChildByName("strike") : nullptr;
            // A line without width is left alone, since the scale below divides by it.
            if (!line || line->getContentSize().width <= 0) continue;
            const eng::Size size = regular->getContentSize();
            line->setPosition({0, size.height / 2});
            line->setScaleX(size.width / line->getContentSize().width);
        }
        // A row that gives nothing extra shows one amount, not a struck one.
        for (bool coins : {true, false}) {
            const bool extra = coins ? r.coins > r.regularCoins : r.diamonds > r.regularDiamonds;
            if (eng::Node* n = page(coins).regular[row]) n->setVisible(extra);
            if (eng::Node* n = page(coins).bonus[row]) {
                n->setVisible(extra);
                // The badge art may be the label's parent. It has to be hidden along with the
                // label, or an empty badge would stay on the card.
                if (eng::Node* tag = n->getParent(); tag && tag->getName() == "bonus_tag") tag->setVisible(extra);
            }
        }
    }
}

// Runs at load, on each purchase answer and whenever the ledger reports changed balances. It reads
// the totals afresh from DataCenter, so the layer keeps no copy that could go stale.
void CoinStoreLayer::showBalances() {
    DataCenter* data = DataCenter::SharedDataCenter();
    setText(m_coinBalance, DataCenter::groupDigits(data->getTotalCoinNum(), false));
    setText(m_diamondBalance, grouped(data->getTotalDiamondNum()));
}

void CoinStoreLayer::fitScreen() {
    if (!m_storeBg) return;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const eng::Size bg = m_storeBg->getContentSize();
    // Guards the two divisions below against a background or window without size.
    if (bg.width <= 0 || bg.height <= 0 || win.height <= 0) return;
    // A screen narrower than the panel: the panel shrinks to its width.
    if (win.width / win.height < bg.width / bg.height)
        m_storeBg->setScale(m_storeBg->getScaleX() * win.width / bg.width);
}

// ---------------------------------------------------------------------------
// Pages

void CoinStoreLayer::exchangeStoreInterface() {
    if (!m_storeBg || !m_coins.sprite || !m_diamonds.sprite) return;
    eng::Node* coin = m_coins.sprite;
    eng::Node* diamond = m_diamonds.sprite;
    // Leaving the parent can drop the last reference to a sheet. The retains keep both alive until
    // they are added again, and the releases below balance them.
    coin->retain();
    diamond->retain();
    coin->removeFromParentAndCleanup(false);
    diamond->removeFromParentAndCleanup(false);
    // Here m_pageState is still the request. Any value other than 1 means the coin page.
    const bool diamonds = m_pageState == 1;
    // The rows of both pages share one touch priority and the sheets overlap, so only the front
    // page's menus may be enabled, and neither page's during a purchase.
    for (eng::Menu* m : m_diamonds.rows)
        if (m) m->setEnabled(diamonds && !m_buying);
    for (eng::Menu* m : m_coins.rows)
        if (m) m->setEnabled(!diamonds && !m_buying);
    if (diamonds) {
        m_storeBg->addChild(coin, 10);
        m_storeBg->addChild(diamond, 20);
        // Stores the opposite of what was shown, so a second call without setting the state would
        // turn the page. isCoinPageShown() relies on this: 1 means coins are in front.
        m_pageState = 0;
    } else {
        m_storeBg->addChild(diamond, 10);
        m_storeBg->addChild(coin, 20);
        m_pageState = 1;
    }
    // The page behind is covered; hiding it keeps its buttons out of sight
    // on any art.
    coin->setVisible(!diamonds);
    diamond->setVisible(diamonds);
    coin->release();
    diamond->release();
    if (m_coinTab) m_coinTab->setVisible(!diamonds);
    if (m_diamondTab) m_diamondTab->setVisible(diamonds);
    // Has to come last: it asks isCoinPageShown(), which is right only after the flip, and moves
    // the ring onto the new front sheet.
    showFocus();
}

void CoinStoreLayer::showFocus() {
    if (!m_focusRing) return;
    eng::MenuItem* item = buyButton(isCoinPageShown(), m_focus);
    eng::Node* front = page(isCoinPageShown()).sprite;
    // The ring is hidden when the focused row has no button, because there is no position to take
    // its height from.
    if (!item || !front || !item->getParent()) {
        m_focusRing->setVisible(false);
        return;
    }
    // The ring belongs to the front sheet, so it must change parents when the page does. The
    // retain keeps it alive while it has none.
    if (m_focusRing->getParent() != front) {
        m_focusRing->retain();
        m_focusRing->removeFromParentAndCleanup(false);
        front->addChild(m_focusRing, 5);
        m_focusRing->release();
    }
    // The button sits inside a menu with its own coordinates, so its position goes through world
    // space into the sheet's. Only the height is used; the ring stays centred across the sheet.
    const eng::Vec2 at = front->convertToNodeSpace(item->getParent()->convertToWorldSpace(item->getPosition()));
    m_focusRing->setPosition({front->getContentSize().width / 2, at.y});
    m_focusRing->setVisible(true);
}

void CoinStoreLayer::moveFocus(int rows) {
    // Wraps at both ends. In C++ the remainder keeps the sign: from row 0, -1 gives -1 and the
    // next line turns it into 5, while 5 + 1 gives 0.
    m_focus = (m_focus + rows) % StorePackages::kRows;
    if (m_focus < 0) m_focus += StorePackages::kRows;
    showFocus();
}

int CoinStoreLayer::getFocusedTag() const {
    const StorePackages::Row& r = StorePackages::rows()[static_cast<size_t>(m_focus)];
    return isCoinPageShown() ? r.coinTag : r.diamondTag;
}

eng::MenuItem* CoinStoreLayer::buyButton(bool coins, int row) const {
    if (row < 0 || row >= StorePackages::kRows) return nullptr;
    return firstItem(page(coins).rows[static_cast<size_t>(row)]);
}

// ---------------------------------------------------------------------------
// Buttons

void CoinStoreLayer::playClick() const { SoundEffectControl::SharedSoundEffectControl()->playEffectMusic(kClickSound); }

void CoinStoreLayer::onPress(eng::Ref* sender) {
    playClick();
    auto* n = dynamic_cast<eng::Node*>(sender);
    const int tag = n ? n->getTag() : -1;
    switch (tag) {
        case kTagCoinPage:
            // Sets the request, not the final state: 0 asks for coins, and
            // exchangeStoreInterface() leaves 1 behind. Pressing the tab of the page already in
            // front just rebuilds the same view.
            m_pageState = 0;
            exchangeStoreInterface();
            break;
        case kTagDiamondPage:
            m_pageState = 1;
            exchangeStoreInterface();
            break;
        case kTagClose:
            // May destroy this store, so nothing after it may touch a member.
            remove();
            break;
        default:
            eng::log::error("CoinStoreLayer: button tag %d is no page or close button", tag);
            break;
    }
}

void CoinStoreLayer::onPressBuyCoin(eng::Ref* sender) { buy(sender, true); }
void CoinStoreLayer::onPressBuyDiamond(eng::Ref* sender) { buy(sender, false); }

// The single way into a purchase, for touches on either page and for Enter. It checks the button,
// moves the focus to its row, locks the store and then asks the ledger.
void CoinStoreLayer::buy(eng::Ref* sender, bool coins) {
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic(kClickSound);
    // One purchase at a time. The lock holds until the ledger refuses, a failure is reported or
    // afterSuccess() has run.
    if (m_buying) return;
    auto* n = dynamic_cast<eng::Node*>(sender);
    const int tag = n ? n->getTag() : -1;
    int row = 0;
    bool coinTag = false;
    // The tag must belong to a known package and to the page whose handler was called. A coin tag
    // wired to the diamond handler is refused and not bought as something else.
    if (!StorePackages::rowOfTag(tag, row, coinTag) || coinTag != coins) {
        eng::log::error("CoinStoreLayer: buy button tag %d is no %s package; nothing bought", tag,
                        coins ? "coin" : "diamond");
        return;
    }
    m_focus = row;
    showFocus();
    // The lock goes on before the ledger is asked. In the other order, an answer arriving during
    // the call would be followed by a lock that nothing takes off.
    setBuying(true);
    // False means no purchase was started, so the store is unlocked here without waiting for an
    // answer.
    if (!PurchaseLedger::shared().buyStoreTag(tag)) setBuying(false);
}

bool CoinStoreLayer::isBuying() const { return m_buying; }

void CoinStoreLayer::setBuying(bool buying) {
    m_buying = buying;
    if (buying) {
        // Looked up by tag first, so locking twice does not stack a second shield that a single
        // removal would leave behind.
        if (!getChildByTag(kShieldTag))
            if (SwallowTouchLayer* shield = SwallowTouchLayer::create()) addChild(shield, kShieldZ, kShieldTag);
    } else {
        removeChildByTag(kShieldTag);
    }
    // The shield lies under the store's own menus: they stop too.
    if (m_buttonMenu) m_buttonMenu->setEnabled(!buying);
    // Unlocking must not enable both pages: only the rows of the page in front come back.
    const bool coins = isCoinPageShown();
    for (eng::Menu* m : m_coins.rows)
        if (m) m->setEnabled(!buying && coins);
    for (eng::Menu* m : m_diamonds.rows)
        if (m) m->setEnabled(!buying && !coins);
}

void CoinStoreLayer::BuyCallBack(eng::Ref* status) {
    showBalances();
    // A failure frees the store at once. On success the lock stays on for kAnswerDelay, and no
    // second purchase can begin in that half second.
    if (!PlatformStatus::of(status)) {
        setBuying(false);
        return;
    }
    // Credited and saved by the ledger already; the store only shows it.
    scheduleOnce(&CoinStoreLayer::afterSuccess, kAnswerDelay);
}

void CoinStoreLayer::afterSuccess(float) {
    setBuying(false);
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic(kRewardSound);
    showBalances();
}

// Gives up the current slot first, so open() can already put up a new store while this one is
// leaving. Without a parent there is nothing to detach.
void CoinStoreLayer::remove() {
    if (s_current == this) s_current = nullptr;
    if (getParent()) removeFromParent();
}

// ---------------------------------------------------------------------------
// Stage and keys

void CoinStoreLayer::onEnter() {
    eng::Layer::onEnter();
    // Also covers a store that was added to the stage without open().
    s_current = this;
    eng::NotificationCenter* nc = eng::NotificationCenter::getInstance();
    nc->addObserver(this, PurchaseLedger::kStoreAnswer, [this](eng::Ref* o) { BuyCallBack(o); });
    nc->addObserver(this, PurchaseLedger::kBalancesChanged, [this](eng::Ref*) { showBalances(); });
}

void CoinStoreLayer::onExit() {
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    // A store taken off stage during the half second after a success must not get the delayed
    // call.
    unschedule(&CoinStoreLayer::afterSuccess);
    if (s_current == this) s_current = nullptr;
    eng::Layer::onExit();
}

void CoinStoreLayer::keyPressed(eng::KeyCode key) {
    // The shield stops touches only; keys have to be held back here and in keyBackClicked() during
    // a purchase.
    if (m_buying) return;
    switch (key) {
        case eng::KeyCode::Up:
            moveFocus(-1);
            break;
        case eng::KeyCode::Down:
            moveFocus(1);
            break;
        case eng::KeyCode::Left:
        case eng::KeyCode::Right: {
            playClick();
            const bool toDiamonds = key == eng::KeyCode::Right;
            // True when the key points to the other page: Right while coins show, or Left while
            // diamonds show. Otherwise only the click is heard.
            if (toDiamonds == isCoinPageShown()) {
                m_pageState = toDiamonds ? 1 : 0;
                exchangeStoreInterface();
            }
            break;
        }
        case eng::KeyCode::Enter:
            if (eng::MenuItem* item = buyButton(isCoinPageShown(), m_focus)) {
                // The item is passed as the sender, so a purchase by key goes through the same tag
                // check as a touch.
                buy(item, isCoinPageShown());
            } else {
                eng::log::error("CoinStoreLayer: the focused row has no buy button");
            }
            break;
        default:
            break;
    }
}

void CoinStoreLayer::keyBackClicked() {
    // Closing is refused during a purchase, so the store is still there to receive the answer.
    if (m_buying) return;
    playClick();
    remove();
}

// ---------------------------------------------------------------------------
// Without its layout: the same store as plain panels.

void CoinStoreLayer::buildPlain() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    addChild(eng::LayerColor::create(eng::Color4B(12, 4, 20, 200)));
    const float w = 960, h = 700;
    auto* bg = eng::LayerColor::create(eng::Color4B(58, 26, 90, 255), w, h);
    bg->setPosition({win.width / 2 - w / 2, win.height / 2 - h / 2});
    bg->setCascadeColorEnabled(false);
    addChild(bg);
    // exchangeStoreInterface() returns early without a background, so this must be set before it
    // is called below.
    m_storeBg = bg;
    const char* font = "DejaVuSans-Bold.ttf";
    auto* title = eng::LabelTTF::create("Coin Store", font, 34);
    title->setPosition({w / 2, h - 36});
    bg->addChild(title);

    auto tab = [&](const char* text, int tag, float x) {
        auto* item =
            eng::MenuItemLabel::create(eng::LabelTTF::create(text, font, 28), [this](eng::Ref* s) { onPress(s); });
        item->setTag(tag);
        item->setPosition({x, h - 92});
        return item;
    };
    m_buttonMenu = eng::Menu::create({tab("Coins", kTagCoinPage, w * 0.3f), tab("Diamonds", kTagDiamondPage, w * 0.6f),
                                      tab("Close", kTagClose, w - 80)});
    m_buttonMenu->setPosition({0, 0});
    m_buttonMenu->setTouchPriority(kMenuPriority);
    // Above both sheets, which exchangeStoreInterface() adds at 10 and 20, so the tabs stay
    // visible on either page.
    bg->addChild(m_buttonMenu, 30);

    for (bool coins : {true, false}) {
        Page& p = page(coins);
        auto* sheet = eng::LayerColor::create(eng::Color4B(40, 16, 64, 255), w - 40, h - 170);
        sheet->setPosition({20, 40});
        sheet->setCascadeColorEnabled(false);
        // The sheet gets no parent here. exchangeStoreInterface() adds both to the background in
        // the right order.
        p.sprite = sheet;
        for (int i = 0; i < StorePackages::kRows; ++i) {
            const size_t row = static_cast<size_t>(i);
            const StorePackages::Row& r = StorePackages::rows()[row];
            const int tag = coins ? r.coinTag : r.diamondTag;
            const PurchaseProduct* product = PurchaseCatalog::byTag(tag);
            // Counts down from the top of the sheet: 700 - 170 - 44 puts row 0 at 486, and steps
            // of 84 bring row 5 to 66.
            const float y = (h - 170) - 44 - static_cast<float>(i) * 84;
            auto* amount = eng::LabelTTF::create("", font, 26);
            amount->setPosition({300, y});
            sheet->addChild(amount);
            p.given[row] = amount;
            // A package the catalog does not know still gets a button, labelled "Buy" in place of
            // its price.
            auto* buyLabel = eng::LabelTTF::create(product ? product->price : "Buy", font, 26);
            // coins is captured by value because the callback runs long after this loop has ended.
            auto* item = eng::MenuItemLabel::create(buyLabel, [this, coins](eng::Ref* s) { buy(s, coins); });
            item->setTag(tag);
            item->setPosition({w - 180, y});
            eng::Menu* menu = eng::Menu::create({item});
            menu->setPosition({0, 0});
            menu->setTouchPriority(kMenuPriority);
            sheet->addChild(menu);
            p.rows[row] = menu;
        }
    }
    auto* balance = eng::LabelTTF::create("", font, 22);
    balance->setPosition({w / 2, 20});
    bg->addChild(balance, 30);
    m_coinBalance = balance;
    // Same order as in onNodeLoaded(): the requested page is loaded, exchangeStoreInterface() uses
    // it up, then the texts are filled in.
    m_pageState = DataCenter::SharedDataCenter()->getStorePage();
    exchangeStoreInterface();
    writeRowLabels();
    showBalances();
}
