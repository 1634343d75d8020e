// SPDX-License-Identifier: GPL-3.0-or-later
#include "counts_digest.h"

#include <openssl/evp.h>

#include <stdexcept>
#include <string_view>

namespace ruftaslot::sim {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kKey = "digest";

std::string canonicalText(const Json& counts) {
    // The text is compact, non-ASCII is kept as is, and invalid UTF-8 is replaced rather than
    // thrown on, so writing and checking hash the same text.
    return counts.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string sha256(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 cannot be computed here");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex = "sha256:";
    for (unsigned int i = 0; i < size; ++i) {
        // Each byte gives two lowercase digits, high nibble first, so SHA-256's 32 bytes give 64
        // digits.
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0xF];
    }
    return hex;
}

} // namespace

std::string countsFileText(Json counts) {
    // Erasing any old digest first keeps it out of the hash and makes the new one the last key.
    counts.erase(kKey);
    const std::string digest = sha256(canonicalText(counts));
    counts[kKey] = digest;
    return canonicalText(counts) + "\n";
}

void dropCheckedDigest(Json& counts) {
    if (!counts.is_object() || !counts.contains(kKey)) {
        throw std::invalid_argument("they carry no digest; run --counts writes one");
    }
    // A copy is taken before erasing, then compared as JSON with the recomputed string. A digest
    // that is not a string never matches.
    const Json digest = counts[kKey];
    counts.erase(kKey);
    if (digest != sha256(canonicalText(counts))) {
        throw std::invalid_argument(
            "their digest does not match: they were changed or damaged after run wrote them");
    }
}

} // namespace ruftaslot::sim
