/*
 * Answers lookups from one fixed table of products that is built on first use. byId() and byTag()
 * scan it in order and return pointers into it, which callers must not delete. kindName() and
 * kindFromName() turn a kind into text and back, which lets a stored purchase be read by a later
 * run.
 */
#include "bridge/PurchaseCatalog.h"

const std::vector<PurchaseProduct>& PurchaseCatalog::all() {
    // The coins and diamonds columns are what is credited, while the title states the same amounts
    // as text, so they must change together. Identifiers and non-zero tags must stay unique,
    // because the lookups stop at the first match.
    static const std::vector<PurchaseProduct> products = {
        {"slot_tamboro_coin_a", PurchaseKind::Coins, 101, 220000, 0, "$0.99", "220,000 coins"},
        {"slot_tamboro_coin_b", PurchaseKind::Coins, 104, 1200000, 0, "$4.99", "1,200,000 coins"},
        {"slot_tamboro_coin_c", PurchaseKind::Coins, 109, 4000000, 0, "$9.99", "4,000,000 coins"},
        {"slot_tamboro_coin_d", PurchaseKind::Coins, 119, 12500000, 0, "$19.99", "12,500,000 coins"},
        {"slot_tamboro_coin_e", PurchaseKind::Coins, 149, 64000000, 0, "$49.99", "64,000,000 coins"},
        {"slot_tamboro_coin_f", PurchaseKind::Coins, 199, 200000000, 0, "$99.99", "200,000,000 coins"},
        {"slot_tamboro_diamond_a", PurchaseKind::Diamonds, 201, 0, 10, "$0.99", "10 diamonds"},
        {"slot_tamboro_diamond_b", PurchaseKind::Diamonds, 204, 0, 27, "$4.99", "27 diamonds"},
        {"slot_tamboro_diamond_c", PurchaseKind::Diamonds, 209, 0, 60, "$9.99", "60 diamonds"},
        {"slot_tamboro_diamond_d", PurchaseKind::Diamonds, 219, 0, 130, "$19.99", "130 diamonds"},
        {"slot_tamboro_diamond_e", PurchaseKind::Diamonds, 249, 0, 350, "$49.99", "350 diamonds"},
        {"slot_tamboro_diamond_f", PurchaseKind::Diamonds, 299, 0, 750, "$99.99", "750 diamonds"},
        {kFirstPurchase, PurchaseKind::Offer, 0, 220000, 10, "$0.99", "220,000 coins and 10 diamonds"},
    };
    return products;
}

const PurchaseProduct* PurchaseCatalog::byId(const std::string& productId) {
    for (const PurchaseProduct& p : all())
        if (productId == p.id) return &p;
    return nullptr;
}

const PurchaseProduct* PurchaseCatalog::byTag(int tag) {
    // The offer carries tag 0, so without this check a button tag of 0 would select it.
    if (tag == 0) return nullptr;
    for (const PurchaseProduct& p : all())
        if (p.tag == tag) return &p;
    return nullptr;
}

const char* PurchaseCatalog::kindName(PurchaseKind kind) {
    switch (kind) {
        case PurchaseKind::Coins:
            return "coins";
        case PurchaseKind::Diamonds:
            return "diamonds";
        case PurchaseKind::Offer:
            return "offer";
    }
    return "?";
}

bool PurchaseCatalog::kindFromName(const std::string& name, PurchaseKind& kind) {
    // Comparing with kindName() keeps one spelling for both directions. A new kind must be added
    // to this list too, or its stored records would be refused. When no name matches, the output
    // is left as it was.
    for (PurchaseKind k : {PurchaseKind::Coins, PurchaseKind::Diamonds, PurchaseKind::Offer}) {
        if (name == kindName(k)) {
            kind = k;
            return true;
        }
    }
    return false;
}
