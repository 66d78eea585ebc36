/*
 * Converts the held line into a list of datum objects, one per parsed cell; a line that does not
 * parse leaves the list empty.
 */
#include "Vozoro/TQStreamRowBuffer.h"

#include <utility>

#include "Vozoro/TQStreamRowParser.h"

namespace Vireo
{
namespace Vozoro
{
    TQStreamRowBuffer::TQStreamRowBuffer()
    {
    }

    TQStreamRowBuffer::~TQStreamRowBuffer()
    {
    }

    void TQStreamRowBuffer::GetResultRow(std::vector<Support::AutoPtr<Aws::Vozoro::Model::Datum>>& io_row)
    {
        io_row.clear();
        // Must outlive the loop below, because cells may point into texts the parser owns.
        TQStreamRowParser parser;
        std::vector<TQStreamRowParser::Cell> cells;
        if (!parser.Parse(m_line.data(), m_line.size(), cells))
        {
            return;
        }
        io_row.reserve(cells.size());
        for (const TQStreamRowParser::Cell& cell : cells)
        {
            Support::AutoPtr<Aws::Vozoro::Model::Datum> datum(new Aws::Vozoro::Model::Datum());
            // A NULL cell leaves the value unset, whereas an empty text sets it.
            if (nullptr != cell.first)
            {
                datum->SetVarCharValue(Aws::String(cell.first, cell.second));
            }
            io_row.push_back(std::move(datum));
        }
    }
}
}
