#pragma once
// What the host reports back to the game: the four native methods of the Android activity,
// and the same reports from the desktop host. Main thread only (the hosts queue them there);
// with no application running, a report is logged and dropped.
#include <string>

namespace hostReports {

inline constexpr const char* kInterAdOpenNotification = "KEYINTERMOBOPEN";
inline constexpr const char* kInterAdCloseNotification = "KEYINTERMOBCLOSE";

// An interstitial advert opened or closed: posts the notification (the table records the
// time).
void interAdViewOpen();
void interAdViewClose();
// A completed purchase (GameApplication::nativePaySuccess).
void paySuccess(int chips, const std::string& orderId, const std::string& goodsId);
// The pending gift count, kept in the application's goodsItemNumber.
void wapGoodsItemNumber(int count);

}  // namespace hostReports
