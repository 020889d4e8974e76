#pragma once
// HttpClient's transport outside the browser: libcurl on one worker thread, started by the
// first send (HttpClientCurl.cpp).
//
// Where the program does not link libcurl (the desktop, on the system's shared libcurl), the
// worker loads it before its first transfer, so that a launch loads neither libcurl nor the
// libraries it needs in turn (TLS, Kerberos, LDAP, SSH, IDN and others). A libcurl that cannot
// be loaded is logged once, and every request fails with the reason; nothing else changes.
#include <memory>
#include <string>

#include "engine/HttpClient.h"

namespace eng {

// `library` is the file libcurl is loaded from, as dlopen takes it (a name is looked for where
// the system keeps its libraries); unused where libcurl is linked into the program.
std::unique_ptr<HttpClient::Transport> makeCurlTransport(const std::string& library);

}  // namespace eng
