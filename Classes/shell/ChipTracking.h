#pragma once
// The usage-tracking events of the chip economy: free chips granted at the table and a
// completed purchase. Every text in a query that comes from the host (package identifier,
// version name, order and goods ids) is percent-encoded, so that no "&", "=" or blank in it
// can change the query; the device id and the language arrive encoded already.
#include <string>

namespace chipTracking {

// The "CoinItem" query of the hourly bonus: the grant, the seat's cash account before it,
// the reason "GameGives" and the highest unlocked casino.
std::string bonusQuery(int grant, int cashAccount);
// The "Pay" query: the order and goods ids as reported, the chips credited and the cash
// after them, the highest unlocked casino.
std::string purchaseQuery(const std::string& orderId, const std::string& goodsId, int chips,
                          int cash);

void reportBonus(int grant, int cashAccount);
void reportPurchase(const std::string& orderId, const std::string& goodsId, int chips, int cash);

// Where the chip events leave the game: the seam to the tracking request of the application,
// which the usage-tracking work provides. Until then the event is only logged.
void requestTrackInfo(const std::string& event, const std::string& query);

}  // namespace chipTracking
