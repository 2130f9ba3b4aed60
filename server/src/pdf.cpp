/*
 * Builds a one-page PDF from a title and text lines in Helvetica, recording each object's byte
 * offset as it appends so the cross-reference table can point at them.
 */
#include "pdf.h"

#include <cstdio>
#include <sstream>

namespace {

std::string escape(const std::string &text)
{
    std::string out;
    for (char c : text) {
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        // Parentheses and backslashes get a leading backslash as PDF string literals need, and
        // bytes at 0x80 or above become '?'.
        out += (static_cast<unsigned char>(c) < 0x80) ? c : '?';
    }
    return out;
}

} // namespace

std::string makePdf(const std::string &title, const std::vector<std::string> &lines)
{
    std::ostringstream content;
    content << "BT /F1 20 Tf 72 760 Td (" << escape(title) << ") Tj ET\n";
    // The title baseline sits at 760 and the lines start at 720, stepping down 18 each, so the
    // third line sits at 684.
    int y = 720;
    for (const auto &line : lines) {
        content << "BT /F1 12 Tf 72 " << y << " Td (" << escape(line) << ") Tj ET\n";
        y -= 18;
    }
    const std::string stream = content.str();

    const std::vector<std::string> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "endstream",
    };
    // The second comment line holds high bytes so that transfers treat the file as binary.
    std::string pdf = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        // Each offset is taken before its object is appended, and objects are numbered from 1 in
        // vector order.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char entry[32];
        // Every xref entry is exactly 20 bytes: a ten-digit offset, a space, a five-digit
        // generation, a space, n, a space and the newline.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    // Size also counts free entry 0, so five objects give /Size 6.
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref)
           + "\n%%EOF\n";
    return pdf;
}
