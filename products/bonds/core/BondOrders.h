#pragma once

#include <array>
#include <locale>
#include <string>

#include "products/bonds/core/BookBuildingBid.h"

/// A bond book-building order and an order's cancellation without a window:
/// the estimate the order dialog shows, what Submit refuses, and the JSON
/// bodies of submitOrder and cancelOrder (compact, keys in a fixed order,
/// written by RapidJSON so that any text is escaped). Any thread.
namespace BondOrders
{
/// The bid lines of one order.
inline constexpr int kBids = 3;
/// Stamp duty in rupiah ("Biaya Meterai"), added to the estimate.
inline constexpr double kStampDuty = 10000;
inline constexpr const char* kPlatformSource = "TikoProDesktop";
/// The only order status a customer may cancel, exactly so.
inline constexpr const char* kCancellableStatus = "Placed";
inline constexpr const char* kTermsRefusal =
    "Order hanya bisa dilanjutkan jika anda menyetujui syarat dan ketentuan yang berlaku!";
inline constexpr const char* kVolumeRefusal =
    "Mohon mengisi minimal salah satu dari coupon rate yang tersedia!";

using Volumes = std::array<double, kBids>;

/// "Estimasi Pemesanan": the largest volume plus the stamp duty, written
/// with `locale`'s grouping and no decimals; "0" when no volume is above 0.
std::string EstimateText(const Volumes& volumes, const std::locale& locale);

/// Why Submit refuses, or nullptr: the terms not accepted come first (the
/// volumes are then not looked at), then no volume above 0. Limits and
/// steps are not checked again.
const char* SubmitRefusal(bool termsAccepted, const Volumes& volumes);

/// The submitOrder body's inputs.
struct SubmitOrder
{
    std::string userId;
    std::string tradingId;
    int productId = 0;
    /// Their ranges; a line not shown sends 0.0 for its range and volume.
    std::array<BookBuildingBid, kBids> bids{};
    Volumes volumes{};
    /// The client's IPv4 address text.
    std::string userIp;
};

/// {"user_id","trading_id","product_id" (an integer),"bid":[three
/// {"range_start","range_end","volume"}],"platform_source","user_ip_address"};
/// the bid numbers in the shortest form that reads back the same, a whole
/// number with ".0" (500000000.0).
std::string SubmitOrderBody(const SubmitOrder& order);

/// {"order_id","user_id","trading_id","platform_source","user_ip_address"}, all texts.
std::string CancelOrderBody(const std::string& orderId, const std::string& userId,
                            const std::string& tradingId, const std::string& userIp);
} // namespace BondOrders
