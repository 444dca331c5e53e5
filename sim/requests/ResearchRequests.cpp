// The chart host's research lists and the article files they link. The
// lists are the fixture's lines with their dates made recent; each article
// file is a one-page PDF that carries the article's title.
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include <fmt/format.h>
#include <rapidjson/document.h>

#include "sim/requests/SimRequests.h"
#include "sim/requests/SimSession.h"

namespace
{
constexpr const char* kResearchPrefix = "/api/v1/news/";

/// A one-page PDF showing `title` (characters outside printable ASCII become blanks).
std::string ArticlePdf(const std::string& title)
{
    std::string text;
    for (const char c : title)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '(' || c == ')' || c == '\\')
            text += '\\';
        text += byte >= 0x20 && byte < 0x7F ? c : ' ';
    }
    const std::string stream = "BT /F1 18 Tf 56 760 Td (" + text + ") Tj ET";
    const std::string objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 5 0 R >> >> "
        "/Contents 4 0 R >>",
        "<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    std::string pdf = "%PDF-1.4\n";
    std::string xref = "xref\n0 6\n0000000000 65535 f \n";
    int number = 1;
    for (const std::string& object : objects)
    {
        xref += fmt::format("{:010} 00000 n \n", pdf.size());
        pdf += fmt::format("{} 0 obj\n{}\nendobj\n", number++, object);
    }
    const std::size_t start = pdf.size();
    pdf += xref + "trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n" + std::to_string(start) + "\n%%EOF\n";
    return pdf;
}

/// The files the lists link on this host, by their paths, with their titles: the
/// terminal joins the host and a "filename" with one "/", whether the name
/// begins with one or not.
std::map<std::string, std::string> LinkedFiles(const std::map<std::string, std::string>& lists)
{
    std::map<std::string, std::string> files;
    for (const auto& list : lists)
    {
        std::istringstream lines(list.second);
        for (std::string line; std::getline(lines, line);)
        {
            rapidjson::Document doc;
            doc.Parse(line.c_str());
            if (!doc.IsObject() || !doc.HasMember("result") || !doc["result"].IsArray())
                continue;
            for (const rapidjson::Value& article : doc["result"].GetArray())
            {
                if (!article.IsObject() || !article.HasMember("filename") || !article["filename"].IsString())
                    continue;
                const std::string file = article["filename"].GetString();
                if (file.empty() || !article.HasMember("title") || !article["title"].IsString())
                    continue;
                files[file.front() == '/' ? file : "/" + file] = article["title"].GetString();
            }
        }
    }
    return files;
}
} // namespace

void AddResearchRequests(SimRoutes& routes, SimBroker& broker)
{
    const std::map<std::string, std::string> lists =
        broker.With([](SimBroker::State& state) { return state.researchLists; });
    for (const auto& list : lists)
    {
        const std::string kind = list.first;
        routes.AddPath(kResearchPrefix + kind,
                       [&broker, kind](const SimRequest&)
                       {
                           const std::string body = broker.With([&](SimBroker::State& state)
                                                                { return state.researchLists.at(kind); });
                           return SimReply{200, SimWithDates(body), "application/json", {}};
                       });
    }
    for (const auto& file : LinkedFiles(lists))
    {
        const std::string pdf = ArticlePdf(file.second);
        routes.AddPath(file.first,
                       [pdf](const SimRequest&) {
                           return SimReply{200, pdf, "application/pdf", {}};
                       });
    }
}
