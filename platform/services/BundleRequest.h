#pragma once
// BundleRequest: which bundle to fetch into the cache, and what it must turn out to be.
//
// - url and versionHash are the cache key: a bundle is cached per URL, one version at a time.
// - versionHash must equal the downloaded bundle's manifest "hash"; empty accepts any (not for content
//   from a catalog, which always announces one).
// - name, when given, must equal the manifest's "name", and is what messages call the bundle (else
//   the URL's last path segment).
// - size, when above 0, must equal the downloaded byte count; it is also the total progress reports
//   use before the server has said how much is coming.
#include <cstdint>
#include <string>

namespace engine {

struct BundleRequest {
    std::string url;
    std::string versionHash;
    std::string name;
    std::int64_t size = 0;
};

}  // namespace engine
