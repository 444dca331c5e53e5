/*
 * Builds the fund transaction terms as display lines from a fixed table of clauses. Each call
 * makes a fresh list: the heading first, then a numbered copy of each clause with the broker's
 * name filled in. The table itself is never changed, so calls share no changing state.
 */
#include "products/funds/core/FundTerms.h"

#include <string_view>
#include <utility>

#include "settings/AboutText.h"
#include "ui/core/NumberText.h"

namespace
{
// "%s" stands for the broker's name.
constexpr std::string_view kFundTermsClauses[] = {
    "Transaksi yang dilakukan sebelum pukul 11.00 WIB menggunakan Nilai Aktiva Bersih (NAB) pada hari "
    "bursa yang sama dengan tanggal transaksi.",
    "Transaksi yang dilakukan setelah pukul 11.00 WIB menggunakan NAB pada hari bursa berikutnya.",
    "Untuk setiap transaksi, %s menyampaikan informasi sementara kepada nasabah dalam waktu 2 (dua) x 24 "
    "(dua puluh empat) jam hari bursa; konfirmasi resmi, sebagai bukti kepemilikan dan transaksi, "
    "diterbitkan oleh Bank Kustodian sesuai ketentuan masing-masing reksa dana.",
    "%s tidak bertanggung jawab atas keterlambatan atau kendala dalam pemindahan dana pada saat pembelian "
    "maupun penjualan yang mengakibatkan perubahan NAB reksa dana.",
    "Nasabah memahami bahwa keterlambatan yang disebabkan oleh sistem perbankan, gangguan teknis, atau "
    "sebab lain di luar kendali %s bukan merupakan tanggung jawab %s.",
    "Nasabah wajib memastikan bahwa setiap instruksi transaksi sudah benar dan sesuai dengan Peraturan "
    "Yang Berlaku.",
    "%s berhak menolak atau membatalkan transaksi apabila terdapat kesalahan atau kelalaian nasabah dalam "
    "pengisian data maupun pemindahan dana.",
    "Ketentuan ini dapat berubah sewaktu-waktu; setiap perubahan diumumkan melalui media komunikasi resmi "
    "%s.",
};
} // namespace

std::vector<std::string> FundTermsLines()
{
    std::vector<std::string> lines{"Ketentuan Transaksi Reksa Dana"};
    int number = 0;
    for (const std::string_view clause : kFundTermsClauses)
    {
        // The counter is raised before it is used, so the first clause is 1 and the heading stays
        // unnumbered. Numbers follow the table's order: inserting a clause renumbers those after
        // it.
        std::string line = "    " + std::to_string(++number) + ". " + std::string(clause);
        // This is text replacement, not printf formatting, so clauses may hold different numbers
        // of marks: the first has none, the fifth has two.
        ReplaceAll(line, "%s", BrokerContact::FullName);
        lines.push_back(std::move(line));
    }
    return lines;
}
