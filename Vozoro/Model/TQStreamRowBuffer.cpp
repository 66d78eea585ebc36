#include "Vozoro/TQStreamRowBuffer.h"

#include <rapidjson/pointer.h>

#include <cstring>
#include <utility>

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        // Where a row's cells are and where a cell's text is, in the two
        // spellings the service uses; the cell spelling follows the row's.
        struct RowSpelling
        {
            const rapidjson::Pointer m_row;
            const rapidjson::Pointer m_cell;
        };

        // Built once: a pointer parses its text and allocates when made, and
        // resolving through a const pointer is safe from any thread.
        const RowSpelling& LowerSpelling()
        {
            static const RowSpelling s_spelling{ rapidjson::Pointer("/data"),
                                                 rapidjson::Pointer("/varCharValue") };
            return s_spelling;
        }

        const RowSpelling& UpperSpelling()
        {
            static const RowSpelling s_spelling{ rapidjson::Pointer("/Data"),
                                                 rapidjson::Pointer("/VarCharValue") };
            return s_spelling;
        }

        // The iterative parser accepts the same JSON as the recursive one, but
        // a deeply nested line cannot exhaust the consuming thread's stack.
        constexpr unsigned ROW_PARSE_FLAGS = rapidjson::kParseDefaultFlags | rapidjson::kParseIterativeFlag;
    }

    TQStreamRowBuffer::TQStreamRowBuffer()
    {
    }

    TQStreamRowBuffer::~TQStreamRowBuffer()
    {
    }

    void TQStreamRowBuffer::GetResultRow(std::vector<Support::AutoPtr<Aws::Vozoro::Model::Datum>>& io_row)
    {
        io_row.clear();

        // A failed parse leaves the document as it was; the result is not
        // examined, the pointers below simply find nothing in a null document.
        m_document.Parse<ROW_PARSE_FLAGS>(m_line.data(), m_line.size());

        const RowSpelling* spelling = &LowerSpelling();
        const rapidjson::Value* cells = spelling->m_row.Get(m_document);
        if (nullptr == cells)
        {
            spelling = &UpperSpelling();
            cells = spelling->m_row.Get(m_document);
        }
        if ((nullptr == cells) || !cells->IsArray())
        {
            return;
        }

        io_row.reserve(cells->Size());
        for (const rapidjson::Value& element : cells->GetArray())
        {
            Support::AutoPtr<Aws::Vozoro::Model::Datum> datum(new Aws::Vozoro::Model::Datum());
            const rapidjson::Value* text = spelling->m_cell.Get(element);
            if ((nullptr != text) && text->IsString())
            {
                // The value ends at its first NUL, even when the JSON escaped one.
                const char* value = text->GetString();
                datum->SetVarCharValue(Aws::String(value, std::strlen(value)));
            }
            io_row.push_back(std::move(datum));
        }
    }
}
}
