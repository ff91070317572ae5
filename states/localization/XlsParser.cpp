/*
 * Turns a parsed workbook into worksheets of text rows. XlsParser::Parse makes one Worksheet per
 * element; that sheet's Parse walks rows and cells, takes the column from ss:Index or the running
 * position, and stores the text through AddToList. Both Parse methods drop their earlier results
 * first, so an object can be used again.
 */
#include "states/localization/XlsParser.h"

#include <charconv>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "states/localization/XmlUtils.h"

namespace Framework::Localization {

namespace {

constexpr Engine::LogTag kLog{"[Localization]: "};

// A column number from 1 to kMaxColumns, or 0.
int ParseColumnIndex(std::string_view text) {
    int value = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // The pointer check refuses trailing text, and overflow is reported through ec: "12" gives 12,
    // while "12a", " 12" and an empty text give 0.
    if (res.ec != std::errc{} || res.ptr != text.data() + text.size()) return 0;
    if (value < 1 || value > Worksheet::kMaxColumns) return 0;
    return value;
}

}  // namespace

// index must not be negative, as the cast would make it huge. With two cells and index 4, the row
// is padded to four and the text is appended as the fifth; with index 1 the second cell is
// replaced.
void Worksheet::AddToList(std::vector<std::string>& row, int index, std::string text) {
    const auto at = static_cast<std::size_t>(index);
    if (row.size() < at) row.resize(at);
    if (row.size() == at) row.push_back(std::move(text));
    else row[at] = std::move(text);
}

void Worksheet::Parse(const Engine::XmlNode& node, std::string_view source) {
    name = XmlUtils::GetAttribute(node, "ss:Name", "");
    rows.clear();
    const std::vector<Engine::XmlNode> tables = XmlUtils::GetChildNodes(node, "Table");
    if (tables.empty()) {
        kLog.Warning(Engine::Format("'{0}', sheet '{1}': no Table; the sheet is read as empty", source, name));
        return;
    }
    int rowNumber = 0;
    for (const Engine::XmlNode& rowNode : XmlUtils::GetChildNodes(tables.back(), "Row")) {
        // Counted before a row can be skipped: if the second row has no cells, the rows kept are
        // numbered 1 and 3.
        ++rowNumber;
        Row row;
        row.number = rowNumber;
        int position = 0;
        bool hasCells = false;
        for (const Engine::XmlNode& cell : XmlUtils::GetChildNodes(rowNode, "Cell")) {
            hasCells = true;
            std::string index;
            if (XmlUtils::GetAttribute(cell, "ss:Index", index)) {
                const int column = ParseColumnIndex(index);
                if (column == 0) {
                    kLog.Warning(Engine::Format("'{0}', sheet '{1}', row {2}: ss:Index \"{3}\" is not a column "
                                                "from 1 to {4}; the index is ignored",
                                                source, name, rowNumber, index, kMaxColumns));
                } else {
                    // ss:Index counts from 1 and position from 0: index 5 fills cells[4], and a
                    // following cell without an index fills cells[5]. An index may also move back,
                    // and then the earlier text is overwritten.
                    position = column - 1;
                }
            }
            // A valid index gives at most 1023, so only the step past column 1024 gets here. The
            // cells already read are kept.
            if (position >= kMaxColumns) {
                kLog.Warning(Engine::Format("'{0}', sheet '{1}', row {2}: cells past column {3} are ignored", source,
                                            name, rowNumber, kMaxColumns));
                break;
            }
            AddToList(row.cells, position, cell.InnerText());
            ++position;
        }
        if (!hasCells) {
            kLog.Warning(Engine::Format("'{0}', sheet '{1}', row {2}: no cells; the row is skipped", source, name,
                                        rowNumber));
            continue;
        }
        rows.push_back(std::move(row));
    }
}

void XlsParser::Parse(const Engine::XmlDocument& doc, std::string_view source) {
    worksheets.clear();
    for (const Engine::XmlNode& sheetNode : XmlUtils::GetChildNodes(doc.Root(), "Worksheet")) {
        Worksheet sheet;
        sheet.Parse(sheetNode, source);
        worksheets.push_back(std::move(sheet));
    }
}

}  // namespace Framework::Localization
