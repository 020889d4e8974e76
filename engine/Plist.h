#pragma once
// Apple XML property lists read into the engine's containers, and their text written back.
//
// Reading: <dict> becomes a Dictionary, <array> an Array, and every scalar a String holding
// its text: <string> as it is, <integer> and <real> with their text ("12", "0.5"), <true/> as
// "1" and <false/> as "0" (so String::boolValue and intValue read them back), <date> and
// <data> with their text. Writing turns every String into <string>.
#include <string>

#include "engine/Containers.h"

namespace eng {

namespace plist {

// The top-level object of a plist document (autoreleased), or null (and a log line) when
// the text is damaged.
Ref* parse(const std::string& xml);
// A plist whose top level is a dictionary; null (and a log line) otherwise.
Dictionary* dictionaryFromString(const std::string& xml);
// Reads the file through FileUtils; null (and a log line) when missing or damaged.
Dictionary* dictionaryFromFile(const std::string& filename);

// XML plist text of a dictionary (or array) of dictionaries, arrays and strings.
std::string write(const Ref* root);

}  // namespace plist

}  // namespace eng
