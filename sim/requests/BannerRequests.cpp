#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "sim/requests/SimRequests.h"
#include "sim/requests/SimSession.h"

namespace
{
/// The address the client reached the simulator by, "127.0.0.1:<port>" or
/// the like; empty when the Host header is missing or holds anything but a
/// host and a port.
std::string HostOf(const SimRequest& request)
{
    const std::string host = request.Header("Host");
    const bool plain = std::all_of(host.begin(), host.end(),
                                   [](char c)
                                   {
                                       return std::isalnum(static_cast<unsigned char>(c)) || c == '.' ||
                                              c == '-' || c == ':' || c == '[' || c == ']';
                                   });
    return plain ? host : std::string();
}

std::string ContentType(const std::string& fileName)
{
    const auto dot = fileName.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : fileName.substr(dot + 1);
    if (extension == "png")
        return "image/png";
    if (extension == "gif")
        return "image/gif";
    if (extension == "jpg" || extension == "jpeg")
        return "image/jpeg";
    if (extension == "bmp")
        return "image/bmp";
    return "application/octet-stream";
}
} // namespace

void AddPictureRoutes(SimRoutes& routes, SimBroker& broker, const std::string& folder, SimPictures pictures)
{
    const std::vector<std::string> names = broker.With(
        [pictures](SimBroker::State& state)
        {
            std::vector<std::string> found;
            for (const auto& picture : state.*pictures)
                found.push_back(picture.first);
            return found;
        });
    for (const std::string& name : names)
    {
        routes.AddPath(folder + name,
                       [&broker, pictures, name](const SimRequest&)
                       {
                           return broker.With(
                               [&](SimBroker::State& state) {
                                   return SimReply{200, (state.*pictures).at(name), ContentType(name), {}};
                               });
                       });
    }
}

void AddBannerRequests(SimRoutes& routes, SimBroker& broker)
{
    // The pictures' addresses point back at this simulator, on whatever port
    // it was given, so the list is completed for each request.
    routes.AddPath(SimRoutes::BannerListPath,
                   [&broker](const SimRequest& request)
                   {
                       const std::string host = HostOf(request);
                       if (host.empty())
                           return SimReply{400, "Bad Request", "text/plain", {}};
                       const std::string list =
                           broker.With([](SimBroker::State& state) { return state.bannerList; });
                       return SimReply{200, SimWithOrigin(list, "https://" + host), "application/json", {}};
                   });
    AddPictureRoutes(routes, broker, SimRoutes::BannerFolder, &SimBroker::State::bannerPictures);
}
