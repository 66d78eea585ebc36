/*
 * Plays back rows that a test listed in memory as a metadata source. The cursor starts before the
 * first row, Move steps it forward, and GetMetadata then reads values of the current row by tag. A
 * Move that returned true therefore has to come before a read.
 */
#include "support/TestSqlDataEngine/TestCatalogRowsSource.h"

#include <cstring>

#include <sql.h>

#include "RUR/RURTypeUtilities.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    TestCatalogValue CatalogText(const std::string& in_text)
    {
        return TestCatalogValue{ false, false, 0, in_text };
    }

    TestCatalogValue CatalogNumber(vireo_int32 in_number)
    {
        return TestCatalogValue{ false, true, in_number, std::string() };
    }

    TestCatalogValue CatalogNull()
    {
        return TestCatalogValue{ true, false, 0, std::string() };
    }

    TestCatalogRowsSource::TestCatalogRowsSource(const TestCatalogRows& in_rows,
                                                 const RUR::RURRestrictionMap& in_restrictions) :
        RURMetadataSource(in_restrictions), m_rows(in_rows)
    {
    }

    TestCatalogRowsSource::~TestCatalogRowsSource()
    {
    }

    void TestCatalogRowsSource::CloseCursor()
    {
        // Back to before the first row, so that the next Move lands on row 0 and the rows can be
        // read again.
        m_current = -1;
    }

    bool TestCatalogRowsSource::Move(RUR::RURDirection, vireo_int32)
    {
        // Direction and offset are ignored: a call goes one row on. With two rows, three calls
        // return true, true, false.
        ++m_current;
        return static_cast<size_t>(m_current) < m_rows.size();
    }

    bool TestCatalogRowsSource::GetMetadata(RUR::RUROutputMetadataColumnTag in_tag, SqlData* io_data,
                                            vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        // at() throws std::out_of_range when the cursor is before the first row (-1 becomes a huge
        // size_t) or past the last.
        const auto& row = m_rows.at(static_cast<size_t>(m_current));
        const auto found = row.find(in_tag);
        if ((row.end() == found) || found->second.m_isNull)
        {
            io_data->SetNull(true);
            return false;
        }
        const TestCatalogValue& value = found->second;
        if (!value.m_isNumber)
        {
            // Offset and size limit count for text alone; a number is written whole.
            return RUR::RURTypeUtilities::OutputWVarCharStringData(vireo_wstring::CreateFromUTF8(value.m_text),
                                                                  io_data, in_offset, in_maxSize);
        }
        io_data->SetNull(false);
        if (SQL_SMALLINT == io_data->GetMetadata()->GetSqlType())
        {
            // The holder's type picks the width, since four bytes would overrun a 16-bit buffer.
            // The number has to fit: 70000 would read as 4464.
            const vireo_int16 narrow = static_cast<vireo_int16>(value.m_number);
            std::memcpy(io_data->GetBuffer(), &narrow, sizeof(narrow));
        }
        else
        {
            std::memcpy(io_data->GetBuffer(), &value.m_number, sizeof(value.m_number));
        }
        return false;
    }
}
}
