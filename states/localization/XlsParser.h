#pragma once
// Reads an XML Spreadsheet 2003 workbook: every "Worksheet" of the document
// element, its last "Table", the table's "Row"s and their "Cell"s. A cell's
// text is all text below it (a "Comment" in the cell counts too); "ss:Index"
// (1-based) moves a cell to a later column, and the skipped columns read as
// empty texts. Element names match literally: a workbook saved with prefixed
// element names ("ss:Worksheet") has no worksheets for this reader.
//
// The workbook is outside data. Faults that lose nothing are warned about
// and passed over: an "ss:Index" that is not a whole number from 1 to
// kMaxColumns, a worksheet without a table (an empty sheet), a row without
// cells (skipped).
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Xml.h"

namespace Framework::Localization {

class Worksheet {
public:
    struct Row {
        int number = 0;  // 1-based position among the table's rows, for messages
        std::vector<std::string> cells;
    };

    // Cells past this column are refused (a bad index would grow a row without bound).
    static constexpr int kMaxColumns = 1024;

    std::string name;
    std::vector<Row> rows;

    // source names the workbook in warnings.
    void Parse(const Engine::XmlNode& node, std::string_view source);
    // Pads the row with empty texts up to index, then puts text there.
    static void AddToList(std::vector<std::string>& row, int index, std::string text);
};

class XlsParser {
public:
    std::vector<Worksheet> worksheets;

    void Parse(const Engine::XmlDocument& doc, std::string_view source);
};

}  // namespace Framework::Localization
