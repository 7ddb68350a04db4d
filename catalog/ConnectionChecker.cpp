/*
 * Maps the platform's reachability number to a connection type and, separately, probes a web
 * address with a blocking libcurl request. The probe address is the only shared state here; a
 * mutex guards it, and each probe works on its own copy, so the lock is not held during the
 * request.
 */
#include "catalog/ConnectionChecker.h"

#include <curl/curl.h>

#include <mutex>
#include <utility>

#include "framework/InternetChecker.h"
#include "platform/engine/Debug.h"

namespace tolvy::Utils {

namespace {

std::mutex probeMutex;
std::string probeUrl = "https://www.google.com/";

// Returning the full byte count tells libcurl the data was consumed; a smaller count would abort
// the transfer.
std::size_t Discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

}  // namespace

ConnectionType ConnectionChecker::GetConnectionType() {
    switch (InternetChecker::InternetReachability()) {
        case 2: return ConnectionType::WIFI;
        case 1: return ConnectionType::MOBILENET;
        default: return ConnectionType::NOTREACHABLE;
    }
}

void ConnectionChecker::SetStatusProbeUrl(std::string url) {
    std::lock_guard lock(probeMutex);
    probeUrl = std::move(url);
}

std::string ConnectionChecker::StatusProbeUrl() {
    std::lock_guard lock(probeMutex);
    return probeUrl;
}

bool ConnectionChecker::GetConnectionStatus() {
    const std::string url = StatusProbeUrl();
    CURL* curl = curl_easy_init();
    if (!curl) {
        engine::Debug::LogError("ConnectionChecker: could not make a request");
        return false;
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    // Keeps libcurl from using signals for time-outs, which matters when the probe runs on a
    // worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    // An HTTP error status such as 404 still gives CURLE_OK.
    if (code != CURLE_OK) {
        engine::Debug::LogError(std::string("ConnectionChecker: the probe failed: ") + curl_easy_strerror(code));
        return false;
    }
    return true;
}

}  // namespace tolvy::Utils
