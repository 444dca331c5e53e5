#pragma once

#include <string>

class wxWebView;

/// Lets `view` load the pages of `host` (a host name, or a host and a port:
/// the port is not compared) although the system's store does not know the
/// authority behind its certificate: when a load fails on such a
/// certificate, the certificate is checked against the PEM file `caBundle`
/// for that host's name and, only when its chain verifies there, allowed for
/// that host in the view's web context, and the page is loaded again. Any
/// other certificate problem, another host or a chain outside the bundle
/// leaves the load failed (the view reports its error as usual). An empty
/// bundle changes nothing: the system's store decides alone.
///
/// The view must run on WebKitGTK; GUI thread only. The exception lasts as
/// long as the web context, which the program's web views share.
void AllowBundleCertificates(wxWebView& view, const std::string& host, const std::string& caBundle);
