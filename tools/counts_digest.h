// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace ruftaslot::sim {

// A counts file is the counts' JSON object with one key more, last: "digest",
// "sha256:" and the 64 lowercase hex digits of the SHA-256 of the object without
// it as countsJson writes it (compact, keys in their order). The file stays JSON
// that any reader takes. The digest tells counts changed or damaged since run
// wrote them; anyone can compute one, so it is no signature.

// The text of a counts file: the counts, their digest, a newline.
std::string countsFileText(nlohmann::ordered_json counts);

// Takes the digest off counts read from a file. Throws std::invalid_argument when
// there is none or it does not match the rest.
void dropCheckedDigest(nlohmann::ordered_json& counts);

} // namespace ruftaslot::sim
