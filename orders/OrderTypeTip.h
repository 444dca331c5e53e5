#pragma once

/// The order-type tooltip of the order layouts: what a limit and a market order do.
inline constexpr const char* OrderTypeTip =
    "Normal (Limit) : Order di Harga yang dipilih atau lebih baik (untuk Buy maka lebih rendah, untuk Sell "
    "maka "
    "lebih tinggi)\nMarket : Order di Harga Pasar (Harga Terbaik Saat ini)";
