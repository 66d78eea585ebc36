#include "Vozoro/TQExecutionOutput.h"

#include <aws/vozoro/model/ColumnInfo.h>
#include <aws/vozoro/model/ResultSet.h>

#include <cstddef>
#include <vector>

#include "Support/DiagState.h"
#include "Support/ErrorException.h"
#include "Support/NumberConverter.h"
#include "Support/StartsWithCI.h"
#include "Vozoro/TQBaseResultSet.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/TQConstants.h"
#include "Vozoro/TQExecutionContext.h"
#include "Vozoro/TQResultSetBuffer.h"
#include "Vozoro/TQTypeUtilities.h"

namespace Model = Aws::Vozoro::Model;

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        constexpr const char* EXECUTE = "EXECUTE";
        constexpr const char* DESCRIBE_OUTPUT = "DESCRIBE OUTPUT ";

        // The cells of DESCRIBE OUTPUT's rows that the columns are made of.
        enum OutputCell : std::size_t
        {
            CELL_NAME,
            CELL_CATALOG,
            CELL_SCHEMA,
            CELL_TABLE,
            CELL_TYPE,
            CELL_COUNT
        };

        bool IsBlank(char in_char)
        {
            return (' ' == in_char) || ('\t' == in_char) || ('\n' == in_char) || ('\r' == in_char) ||
                   ('\f' == in_char) || ('\v' == in_char);
        }

        bool IsNameByte(char in_char)
        {
            const unsigned char byte = static_cast<unsigned char>(in_char);
            return ((byte >= 'a') && (byte <= 'z')) || ((byte >= 'A') && (byte <= 'Z')) ||
                   ((byte >= '0') && (byte <= '9')) || ('_' == byte) || (byte >= 0x80);
        }

        // The end of the name that begins at in_at: a quoted one ("..." or
        // `...`, a doubled quote standing for itself) or a plain word;
        // in_at for none, or a quote that never closes.
        std::size_t NameEnd(const std::string& in_text, std::size_t in_at)
        {
            if ((in_at < in_text.size()) && (('"' == in_text[in_at]) || ('`' == in_text[in_at])))
            {
                const char quote = in_text[in_at];
                for (std::size_t i = in_at + 1; i < in_text.size(); ++i)
                {
                    if (quote != in_text[i])
                    {
                        continue;
                    }
                    if ((i + 1 < in_text.size()) && (quote == in_text[i + 1]))
                    {
                        ++i;
                        continue;
                    }
                    return i + 1;
                }
                return in_at;
            }
            std::size_t end = in_at;
            while ((end < in_text.size()) && IsNameByte(in_text[end]))
            {
                ++end;
            }
            return end;
        }

        // Whether the first row of an answer is its label row: each cell
        // the label of its column.
        bool IsLabelRow(const Model::Row& in_row, const Model::ResultSet& in_page)
        {
            const Aws::Vector<Model::ColumnInfo>& columns = in_page.GetResultSetMetadata().GetColumnInfo();
            const Aws::Vector<Model::Datum>& cells = in_row.GetData();
            if (cells.size() != columns.size())
            {
                return false;
            }
            for (std::size_t i = 0; i < cells.size(); ++i)
            {
                if (cells[i].GetVarCharValue() != columns[i].GetLabel())
                {
                    return false;
                }
            }
            return true;
        }

        [[noreturn]] void ThrowTooFewCells(std::size_t in_found)
        {
            const std::vector<Support::vireo_wstring> parameters = {
                Support::NumberConverter::ConvertUInt64ToWString(static_cast<vireo_uint64>(in_found)),
                Support::NumberConverter::ConvertUInt64ToWString(static_cast<vireo_uint64>(CELL_COUNT))
            };
            throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, TQ_MESSAGE_COMPONENT,
                                          Support::vireo_wstring(L"TQUnexpectedNumResultColumns"), parameters);
        }
    }

    std::string TQExecutionOutput::MakeDescribeText(const std::string& in_executeText)
    {
        const std::size_t keyword = std::char_traits<char>::length(EXECUTE);
        if (!Support::StartsWithCI(in_executeText, EXECUTE) || (in_executeText.size() <= keyword) ||
            !IsBlank(in_executeText[keyword]))
        {
            return std::string();
        }
        std::size_t start = keyword;
        while ((start < in_executeText.size()) && IsBlank(in_executeText[start]))
        {
            ++start;
        }
        const std::size_t end = NameEnd(in_executeText, start);
        if ((end == start) || ((end < in_executeText.size()) && !IsBlank(in_executeText[end])))
        {
            return std::string();
        }
        return DESCRIBE_OUTPUT + in_executeText.substr(start, end - start);
    }

    std::unique_ptr<RUR::RURResultSetColumns> TQExecutionOutput::ReadColumns(TQClient& in_client,
                                                                              TQExecutionContext& io_context,
                                                                              const VozoroSettings& in_settings,
                                                                              Support::ILogger* in_log)
    {
        std::unique_ptr<RUR::RURResultSetColumns> columns(new RUR::RURResultSetColumns(true));
        TQResultSetBuffer buffer(in_log);
        bool isFirstRow = true;
        vireo_uint32 emptyPages = 0;
        for (;;)
        {
            in_client.FetchRows(io_context, buffer);
            in_client.CheckAndThrowFetchError(buffer);
            const Model::ResultSet& page = buffer.GetOutcome(true).GetResult().GetResultSet();
            emptyPages = page.GetRows().empty() ? emptyPages + 1 : 0;
            for (const Model::Row& row : page.GetRows())
            {
                const bool isLabels = isFirstRow && IsLabelRow(row, page);
                isFirstRow = false;
                if (isLabels)
                {
                    continue;
                }
                const Aws::Vector<Model::Datum>& cells = row.GetData();
                if (cells.size() < CELL_COUNT)
                {
                    ThrowTooFewCells(cells.size());
                }
                // As a catalog describes a column of the type: the type text
                // holds its length, precision and scale.
                Model::ColumnInfo info;
                info.SetName(cells[CELL_NAME].GetVarCharValue());
                info.SetLabel(cells[CELL_NAME].GetVarCharValue());
                info.SetCatalogName(cells[CELL_CATALOG].GetVarCharValue());
                info.SetSchemaName(cells[CELL_SCHEMA].GetVarCharValue());
                info.SetTableName(cells[CELL_TABLE].GetVarCharValue());
                info.SetType(cells[CELL_TYPE].GetVarCharValue());
                info.SetPrecision(TQTypeUtilities::NO_PRECISION);
                info.SetScale(0);
                columns->AddColumn(TQBaseResultSet::MakeColumn(info, in_settings));
            }
            if (!io_context.HasNextToken())
            {
                break;
            }
            in_client.PauseAfterEmptyPages(io_context, emptyPages);
        }
        if (0 == columns->GetColumnCount())
        {
            columns.reset();
        }
        return columns;
    }
}
}
