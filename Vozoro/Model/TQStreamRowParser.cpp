#include "Vozoro/TQStreamRowParser.h"

#include "Vozoro/TQPlainJsonScanner.h"
#include "Vozoro/TQStreamRowBlock.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/encodedstream.h>

#include <cstring>

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        typedef std::vector<std::pair<std::size_t, vireo_uint32>> Slots;

        const std::size_t NULL_SLOT = static_cast<std::size_t>(-1);

        // The iterative reader accepts the same JSON as the recursive one, but
        // a deeply nested line cannot exhaust the consuming thread's stack.
        constexpr unsigned ROW_PARSE_FLAGS = rapidjson::kParseDefaultFlags | rapidjson::kParseIterativeFlag;

        enum Spelling
        {
            NO_SPELLING,
            LOWER,
            UPPER
        };

        bool IsName(const char* in_text, rapidjson::SizeType in_length, const char* in_name, std::size_t in_nameLength)
        {
            return (in_length == in_nameLength) && (0 == std::memcmp(in_text, in_name, in_nameLength));
        }

        // Where a row read in the layout below puts its cells when they go
        // into a block: each text copied as it is passed over, so that the
        // line is read once.
        class BlockRow
        {
        public:
            explicit BlockRow(TQStreamRowBlock& io_block) : m_row(io_block) {}

            // Inline in the row's loop, which then keeps the scan's state
            // and constants in registers from cell to cell.
            [[gnu::always_inline]] bool Text(TQPlainJsonScanner& io_text)
            {
                if (!io_text.CopyPlainText(m_row.Text()))
                {
                    return false;
                }
                m_row.EndCell();
                return true;
            }

            void Null() { m_row.NullCell(); }

            void End() { m_row.End(); }

        private:
            TQStreamRowBlock::RowWriter m_row;
        };

        // The layout the service writes, read without a JSON reader: the row
        // array as the only member, each cell an object with the text member
        // alone or an empty object, no blanks, no escapes. The reader would
        // read such a line to the same cells; any other line goes to it.
        class CanonicalRow
        {
        public:
            CanonicalRow(const char* in_begin, const char* in_end) : m_text(in_begin, in_end) {}

            // Up to the end of the row object, which is then where the
            // scanner stands. False as soon as the text leaves the layout;
            // io_cells then holds what was read so far. Inline where it is
            // used: the scanner and the row being written are then locals
            // that the texts copied through a char pointer cannot alias, and
            // they stay in registers instead of being stored at every cell.
            template <typename CELLS>
            [[gnu::always_inline]] bool Read(CELLS& io_cells)
            {
                if (m_text.Skip("{\"data\":["))
                {
                    return m_text.ReadRowCells<false>(io_cells);
                }
                return m_text.Skip("{\"Data\":[") && m_text.ReadRowCells<true>(io_cells);
            }

            TQPlainJsonScanner& Text() { return m_text; }

        private:
            TQPlainJsonScanner m_text;
        };
    }

    // Follows the events of one line: the depth, which member of the top
    // object a value belongs to, and whether it is inside a row array or one
    // of its cell objects.
    class TQStreamRowParser::Handler
    {
    public:
        Handler(std::string& io_texts, Slots& io_lower, Slots& io_upper) :
            m_texts(io_texts), m_lower(io_lower), m_upper(io_upper)
        {
        }

        bool Null() { return Value(NULL_VALUE, nullptr, 0); }
        bool Bool(bool) { return Value(OTHER_VALUE, nullptr, 0); }
        bool Int(int) { return Value(OTHER_VALUE, nullptr, 0); }
        bool Uint(unsigned) { return Value(OTHER_VALUE, nullptr, 0); }
        bool Int64(int64_t) { return Value(OTHER_VALUE, nullptr, 0); }
        bool Uint64(uint64_t) { return Value(OTHER_VALUE, nullptr, 0); }
        bool Double(double) { return Value(OTHER_VALUE, nullptr, 0); }
        bool RawNumber(const char*, rapidjson::SizeType, bool) { return Value(OTHER_VALUE, nullptr, 0); }
        bool String(const char* in_text, rapidjson::SizeType in_length, bool)
        {
            return Value(TEXT_VALUE, in_text, in_length);
        }

        bool StartObject()
        {
            Begin(true, false);
            ++m_depth;
            return true;
        }

        bool Key(const char* in_text, rapidjson::SizeType in_length, bool)
        {
            if (1 == m_depth)
            {
                m_pending = NO_SPELLING;
                if (!m_lowerSeen && IsName(in_text, in_length, "data", 4))
                {
                    m_lowerSeen = true;
                    m_pending = LOWER;
                }
                else if (!m_upperSeen && IsName(in_text, in_length, "Data", 4))
                {
                    m_upperSeen = true;
                    m_pending = UPPER;
                }
            }
            else if ((3 == m_depth) && m_isCellOpen)
            {
                m_isCellMemberNext = false;
                const char* name = (LOWER == m_row) ? "varCharValue" : "VarCharValue";
                if (!m_isCellMemberSeen && IsName(in_text, in_length, name, 12))
                {
                    m_isCellMemberSeen = true;
                    m_isCellMemberNext = true;
                }
            }
            return true;
        }

        bool EndObject(rapidjson::SizeType)
        {
            --m_depth;
            if ((2 == m_depth) && m_isCellOpen)
            {
                Row().push_back(m_cell);
                m_isCellOpen = false;
            }
            return true;
        }

        bool StartArray()
        {
            Begin(false, true);
            ++m_depth;
            return true;
        }

        bool EndArray(rapidjson::SizeType)
        {
            --m_depth;
            if ((1 == m_depth) && (NO_SPELLING != m_row))
            {
                m_row = NO_SPELLING;
            }
            return true;
        }

        bool m_isTopObject = false;
        bool m_lowerSeen = false;
        bool m_upperSeen = false;
        bool m_isLowerArray = false;
        bool m_isUpperArray = false;
        // A row's cell that is no text (nor null), or a datum that is no
        // object: read on, its value would be lost.
        bool m_isMalformed = false;

    private:
        enum ValueKind
        {
            NULL_VALUE,
            TEXT_VALUE,
            OTHER_VALUE
        };

        Slots& Row() { return (LOWER == m_row) ? m_lower : m_upper; }

        bool Value(ValueKind in_kind, const char* in_text, rapidjson::SizeType in_length)
        {
            if ((3 == m_depth) && m_isCellOpen && m_isCellMemberNext)
            {
                if (TEXT_VALUE == in_kind)
                {
                    // By length: a NUL that the JSON escaped is part of the value.
                    m_cell = std::make_pair(m_texts.size(), static_cast<vireo_uint32>(in_length));
                    m_texts.append(in_text, in_length);
                }
                m_isMalformed = m_isMalformed || (OTHER_VALUE == in_kind);
            }
            Begin(false, false);
            return true;
        }

        // What a value starting here means, before the depth moves.
        void Begin(bool in_isObject, bool in_isArray)
        {
            switch (m_depth)
            {
                case 0:
                    m_isTopObject = in_isObject;
                    break;
                case 1:
                    if (LOWER == m_pending)
                    {
                        m_isLowerArray = in_isArray;
                    }
                    else if (UPPER == m_pending)
                    {
                        m_isUpperArray = in_isArray;
                    }
                    m_row = in_isArray ? static_cast<Spelling>(m_pending) : NO_SPELLING;
                    m_pending = NO_SPELLING;
                    break;
                case 2:
                    if (NO_SPELLING == m_row)
                    {
                        break;
                    }
                    if (in_isObject)
                    {
                        m_isCellOpen = true;
                        m_isCellMemberSeen = false;
                        m_isCellMemberNext = false;
                        m_cell = std::make_pair(NULL_SLOT, 0u);
                    }
                    else
                    {
                        m_isMalformed = true;
                    }
                    break;
                case 3:
                    // The cell's text member holds a text or null.
                    m_isMalformed = m_isMalformed || (m_isCellOpen && m_isCellMemberNext && (in_isObject || in_isArray));
                    m_isCellMemberNext = false;
                    break;
                default:
                    break;
            }
        }

        std::string& m_texts;
        Slots& m_lower;
        Slots& m_upper;
        int m_depth = 0;
        int m_pending = NO_SPELLING;
        // The spelling whose row array is being read.
        Spelling m_row = NO_SPELLING;
        bool m_isCellOpen = false;
        bool m_isCellMemberSeen = false;
        bool m_isCellMemberNext = false;
        std::pair<std::size_t, vireo_uint32> m_cell;
    };

    TQStreamRowParser::TQStreamRowParser()
    {
    }

    bool TQStreamRowParser::Parse(const char* in_line, std::size_t in_length, std::vector<Cell>& out_cells)
    {
        out_cells.clear();
        CanonicalRow canonical(in_line, in_line + in_length);
        TQPlainJsonScanner::CellsInPlace<Cell> cells(out_cells);
        if (canonical.Read(cells) && canonical.Text().IsAtEnd())
        {
            return true;
        }
        return ParseAnyLayout(in_line, in_length, out_cells);
    }

    bool TQStreamRowParser::ParseInto(const char* in_line, std::size_t in_length, TQStreamRowBlock& io_block)
    {
        // A longer line is read into a list first, so that the block grows
        // by what its row holds and not by the most cells it could hold.
        constexpr std::size_t MOST_IN_PLACE = 64 * 1024;
        const bool isInPlace = (in_length <= io_block.GetRowRoom()) ||
                               ((in_length <= MOST_IN_PLACE) && io_block.MakeRowRoom(in_length));
        if (isInPlace)
        {
            CanonicalRow canonical(in_line, in_line + in_length);
            BlockRow row(io_block);
            if (canonical.Read(row) && canonical.Text().IsAtEnd())
            {
                row.End();
                return true;
            }
        }
        if (!(isInPlace ? ParseAnyLayout(in_line, in_length, m_cells) : Parse(in_line, in_length, m_cells)))
        {
            return false;
        }
        io_block.AppendRow(m_cells.data(), m_cells.size());
        return true;
    }

    const char* TQStreamRowParser::ParseRowLine(const char* in_begin, const char* in_end, TQStreamRowBlock& io_block)
    {
        // Within the room the block has: a longer line is read whole.
        const std::size_t room = io_block.GetRowRoom();
        const char* const end =
            (static_cast<std::size_t>(in_end - in_begin) <= room) ? in_end : in_begin + room;
        CanonicalRow canonical(in_begin, end);
        BlockRow row(io_block);
        TQPlainJsonScanner& text = canonical.Text();
        if (!canonical.Read(row) || !text.IsAt('\n') || (end - text.At() < 2) || ('\n' == text.At()[1]))
        {
            return nullptr;
        }
        row.End();
        return text.At();
    }

    bool TQStreamRowParser::ParseAnyLayout(const char* in_line, std::size_t in_length, std::vector<Cell>& out_cells)
    {
        out_cells.clear();
        m_texts.clear();
        m_lower.clear();
        m_upper.clear();
        Handler handler(m_texts, m_lower, m_upper);
        rapidjson::MemoryStream memory(in_line, in_length);
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(memory);
        if (m_reader.Parse<ROW_PARSE_FLAGS>(stream, handler).IsError() || !handler.m_isTopObject ||
            handler.m_isMalformed)
        {
            return false;
        }
        const Slots* row = nullptr;
        if (handler.m_lowerSeen)
        {
            row = handler.m_isLowerArray ? &m_lower : nullptr;
        }
        else if (handler.m_upperSeen && handler.m_isUpperArray)
        {
            row = &m_upper;
        }
        if (nullptr == row)
        {
            return false;
        }
        for (const std::pair<std::size_t, vireo_uint32>& slot : *row)
        {
            out_cells.push_back((NULL_SLOT == slot.first) ? Cell(nullptr, 0)
                                                          : Cell(m_texts.data() + slot.first, slot.second));
        }
        return true;
    }
}
}
