// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace ruftaslot::files {

enum class NameProblem {
    None,
    Empty,  // nothing left once trailing blanks are removed
    Unsafe, // a path separator, "." or "..", a control or bidirectional-control character,
            // or one of : * ? " < > |
};

// A typed name as Add New Player keeps it: its first 15 bytes (never half a UTF-8
// character) with trailing blanks removed, so that Add and Play name the same file.
std::string newPlayerName(const std::string& typed);

// The file Play opens for a listed name: the name cut to 15 bytes, less trailing
// blanks, with ".rft".
std::string playerFileFor(const std::string& name);

// Whether Play, given this file's name less ".rft", opens this very file: the name
// is longer than ".rft", ends in it, and playerFileFor gives it back.
bool playableFileName(const std::string& file);

// Whether `name` can form the name of a file in the program's folder by itself.
NameProblem checkPlayerName(const std::string& name);

// A name without its trailing blanks.
std::string trimRight(const std::string& name);

} // namespace ruftaslot::files
