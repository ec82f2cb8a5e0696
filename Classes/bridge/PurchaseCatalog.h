// The in-app products: the store's six coin and six diamond packages (told
// apart by their button tags) and the lobby's one-time first-purchase
// offer. The identifiers must match the catalogue registered with the
// platform's store; the prices are what the desktop dialog shows.
#pragma once
#include <string>
#include <vector>

enum class PurchaseKind { Coins, Diamonds, Offer };

struct PurchaseProduct {
    const char* id;
    PurchaseKind kind;
    int tag;     // the store button's tag; 0 for the offer
    long coins;  // credited on success
    long diamonds;
    const char* price;
    const char* title;  // what the desktop dialog calls it
};

class PurchaseCatalog {
public:
    static constexpr const char* kFirstPurchase = "slot_tamboro_first_purchase";

    static const std::vector<PurchaseProduct>& all();
    // Null when unknown.
    static const PurchaseProduct* byId(const std::string& productId);
    static const PurchaseProduct* byTag(int tag);

    static const char* kindName(PurchaseKind kind);
    // False for a name that is none of "coins", "diamonds", "offer".
    static bool kindFromName(const std::string& name, PurchaseKind& kind);
};
