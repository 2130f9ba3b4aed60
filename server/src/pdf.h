#pragma once

#include <string>
#include <vector>

// A one-page PDF with a title and a few lines of text (ASCII), built by hand.
std::string makePdf(const std::string &title, const std::vector<std::string> &lines);
