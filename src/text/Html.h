// A task text as an HTML fragment, for the web page's task window and the report.
#pragma once

#include <string>

#include "text/Document.h"

namespace elektr {

// One <p> a paragraph (and the cut mark), its runs in <b>, <i>, <u>, <s>, <sub>, <sup> and a
// styled <span> for size and colours. Every text is escaped: nothing of the input is markup.
std::string DocumentHtml(const TextDocument& doc);

// A colour as HTML and CSS write it: "#rrggbb".
std::string TekstRgb(const Rgb& c);

}  // namespace elektr
