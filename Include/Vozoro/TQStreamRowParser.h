#ifndef VIREO_VOZORO_TQSTREAMROWPARSER_H
#define VIREO_VOZORO_TQSTREAMROWPARSER_H

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <rapidjson/reader.h>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Vozoro
{
    class TQStreamRowBlock;

    // Reads the cells of one row line of the result stream: the array at
    // "/data" (each cell's text at "/varCharValue"), or, when the line has no
    // "data" member, at "/Data" ("/VarCharValue"). Only the first member of a
    // name counts; a cell whose member is missing or not a string is NULL.
    // A value keeps its length: an escaped NUL is one of its characters.
    //
    // The line is read as events, without building a document: the reader's
    // stack and the cell storage keep their room from row to row, so a row
    // costs no allocation once the first rows have been read. One parser per
    // thread.
    class TQStreamRowParser
    {
    public:
        // Text and length; a null text is NULL.
        typedef std::pair<const char*, vireo_uint32> Cell;

        TQStreamRowParser();

        // The cells of in_line into out_cells (replaced); they stay valid
        // until the next call and while in_line does (a line in the layout
        // the service writes is read in place). False when the line holds no row array: not
        // JSON, not an object, or no array at the first "data" (or, without
        // one, the first "Data").
        bool Parse(const char* in_line, std::size_t in_length, std::vector<Cell>& out_cells);

        // Parse, the cells appended to io_block as its next row; a line in
        // the service's layout is copied in as it is read. False, the block
        // unchanged, when the line holds no row.
        bool ParseInto(const char* in_line, std::size_t in_length, TQStreamRowBlock& io_block);

        // The line at in_begin, when it is in the service's layout, its '\n'
        // comes before in_end and a byte other than '\n' follows it (so that
        // it is a row line of the stream, not its last one): its cells
        // appended to io_block as its next row, found while the line's end
        // is looked for, and its '\n' returned. Otherwise null, the block
        // unchanged; the line is then to be found and read whole. Reads
        // within the room io_block has.
        const char* ParseRowLine(const char* in_begin, const char* in_end, TQStreamRowBlock& io_block);

    private:
        TQStreamRowParser(const TQStreamRowParser&) = delete;
        TQStreamRowParser& operator=(const TQStreamRowParser&) = delete;

        class Handler;

        // Parse for a line of any layout, by the reader.
        bool ParseAnyLayout(const char* in_line, std::size_t in_length, std::vector<Cell>& out_cells);

        rapidjson::Reader m_reader;
        // The texts of both spellings' cells, back to back; a cell refers
        // to its text by offset until the parse is over.
        std::string m_texts;
        // Per spelling: (offset, length) of each cell, offset -1 for NULL.
        std::vector<std::pair<std::size_t, vireo_uint32>> m_lower;
        std::vector<std::pair<std::size_t, vireo_uint32>> m_upper;
        // ParseInto's cells when the reader read the line.
        std::vector<Cell> m_cells;
    };
}
}

#endif
