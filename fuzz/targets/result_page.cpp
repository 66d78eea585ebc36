// What the service sends back for a query: a GetQueryResults page (the
// next-page token cut from the raw text, then the parse on first use) or the
// lines of a result stream, then every row through the result set's cell
// loading and cell conversion, as a fetch takes them.
//
// Input: [flags][body...]. Flag bit 0: the body is stream lines (the first
// line's row gives the column types as "type:name" cells) instead of one
// page; bit 1: rows are tab-delimited text in their first cell. A bad page
// raises ErrorException ("TQUnknownFetchError"), as do refused conversions.
// Stream lines are also read as an answer that arrives in pieces, which must
// read the same in every cut.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <aws/vozoro/model/ColumnInfo.h>

#include "Support/AutoPtr.h"
#include "Support/ErrorException.h"
#include "FuzzStartUp.h"
#include "Support/Platform.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "DriverIamSupport/DriverIamSettings.h"
#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/RURLog.h"
#include "Vozoro/TQBaseResultSet.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/TQResultSetBuffer.h"
#include "Vozoro/TQStreamAnswer.h"
#include "Vozoro/TQStreamBlockQueue.h"
#include "Vozoro/TQStreamRowBlock.h"
#include "Vozoro/TQStreamRowBuffer.h"
#include "Vozoro/TQStreamRowParser.h"
#include "Vozoro/VozoroSettings.h"

using namespace Vireo::Support;
using namespace Vireo::Vozoro;
namespace Model = Aws::Vozoro::Model;

namespace
{
    // The result-set base with its row loaders opened; moving is the
    // input's business, not the result's.
    class FuzzResultSet : public TQBaseResultSet
    {
    public:
        FuzzResultSet(TQClient& in_client, const VozoroSettings& in_settings,
                      const std::vector<Model::ColumnInfo>& in_columns, bool in_tabDelimited) :
            TQBaseResultSet(nullptr, in_client, in_settings, nullptr, false, false)
        {
            InitializeColumns(in_columns);
            m_cells.assign(m_columns.GetColumnCount(), Cell(nullptr, 0));
            m_parseAsTabDelimited = in_tabDelimited;
        }

        using TQBaseResultSet::LoadPageCells;
        using TQBaseResultSet::LoadStreamCells;

        // Every cell converted into its column's SQL value; binary cells in
        // parts, as SQLGetData reads them.
        void ConvertCells(SqlDataFactory& io_factory)
        {
            for (vireo_uint16 column = 0; column < m_cells.size(); ++column)
            {
                AutoPtr<SqlData> data =
                    io_factory.CreateNewSqlData(*GetSelectColumns()->GetColumn(column)->GetMetadata());
                try
                {
                    vireo_int32 offset = 0;
                    while (RetrieveData(column, data.Get(), offset, 7) && (offset < (1 << 20)))
                    {
                        offset += 7;
                    }
                }
                catch (const ErrorException&)
                {
                }
            }
        }

    protected:
        void DoCloseCursor() override {}
        bool MoveToNextRow() override { return false; }
        void CheckResultSetBlock() override {}
    };

    VozoroSettings* s_settings = nullptr;
    TQClient* s_client = nullptr;
    SqlDataFactory* s_dataFactory = nullptr;
    // A row of more columns than this is cut: the result set sizes its
    // column list by it.
    const std::size_t MAX_COLUMNS = 256;

    void Page(const std::string& in_body, bool in_tabDelimited)
    {
        TQResultSetBuffer page(nullptr);
        page.GetRawResponseBody() = in_body;
        page.GetHttpResponseCode() = 200;
        std::string token;
        page.GetTokenFromUnparsedResp(token);
        try
        {
            const vireo_uint32 rows = page.GetNumRows();
            // The model too, as the metadata queries read a page.
            page.GetOutcome(true);
            std::vector<Model::ColumnInfo> columns = page.GetResultSetMetadata().GetColumnInfo();
            if (columns.empty() || (columns.size() > MAX_COLUMNS))
            {
                return;
            }
            FuzzResultSet result(*s_client, *s_settings, columns, in_tabDelimited);
            for (vireo_uint32 row = 0; row < rows; ++row)
            {
                vireo_uint32 count = 0;
                const TQResultSetBuffer::Cell* datums = page.GetRowCells(row, count);
                if (result.LoadPageCells(datums, count))
                {
                    result.ConvertCells(*s_dataFactory);
                }
            }
        }
        catch (const ErrorException&)
        {
        }
    }

    // The first line names the columns: each cell "type:name".
    std::vector<Model::ColumnInfo> StreamColumns(const std::vector<AutoPtr<Model::Datum>>& in_row)
    {
        std::vector<Model::ColumnInfo> columns;
        for (const AutoPtr<Model::Datum>& datum : in_row)
        {
            if (columns.size() == MAX_COLUMNS)
            {
                break;
            }
            const std::string text = datum->VarCharValueHasBeenSet() ? datum->GetVarCharValue() : "varchar";
            const std::size_t colon = text.find(':');
            Model::ColumnInfo info;
            info.SetType(text.substr(0, colon));
            info.SetName((std::string::npos == colon) ? "c" : text.substr(colon + 1));
            info.SetPrecision(static_cast<int>(text.size()));
            info.SetScale(static_cast<int>(text.size() % 7));
            columns.push_back(info);
        }
        return columns;
    }

    void Stream(const std::string& in_body, bool in_tabDelimited)
    {
        std::unique_ptr<FuzzResultSet> result;
        TQStreamRowParser parser;
        std::vector<TQStreamRowParser::Cell> cells;
        std::size_t start = 0;
        while (start <= in_body.size())
        {
            std::size_t end = in_body.find('\n', start);
            end = (std::string::npos == end) ? in_body.size() : end;
            try
            {
                if (!result)
                {
                    TQStreamRowBuffer buffer;
                    buffer.m_line.assign(in_body, start, end - start);
                    std::vector<AutoPtr<Model::Datum>> row;
                    buffer.GetResultRow(row);
                    std::vector<Model::ColumnInfo> columns = StreamColumns(row);
                    if (!columns.empty())
                    {
                        result.reset(new FuzzResultSet(*s_client, *s_settings, columns, in_tabDelimited));
                    }
                }
                // Each line read as the result set reads it.
                else if (parser.Parse(in_body.data() + start, end - start, cells) && result->LoadStreamCells(cells))
                {
                    result->ConvertCells(*s_dataFactory);
                }
            }
            catch (const ErrorException&)
            {
            }
            start = end + 1;
        }
    }
}

namespace
{
    // What an answer made of in_body in pieces of in_piece bytes, as text.
    std::string ReadAsAnswer(const std::string& in_body, std::size_t in_piece)
    {
        TQStreamBlockQueue queue(8);
        TQStreamRowParser parser;
        TQStreamAnswer answer(queue, parser);
        for (std::size_t at = 0; at < in_body.size(); at += in_piece)
        {
            answer.write(in_body.data() + at, static_cast<std::streamsize>(std::min(in_piece, in_body.size() - at)));
        }
        answer.Finish();
        std::string out = answer.HasFirstLine() ? "1" + answer.GetFirstLine() : "0";
        std::string last;
        out += answer.TakeLastLine(last) ? "|last:" + last : "|-";
        std::vector<TQStreamRowBlock*> blocks;
        answer.TakeBlocks(blocks);
        std::vector<TQStreamRowBlock::Cell> cells;
        for (TQStreamRowBlock* block : blocks)
        {
            for (vireo_uint32 i = 0; i < block->GetRowCount(); ++i)
            {
                out += block->GetRow(i, cells) ? "|row" : "|line";
                for (const TQStreamRowBlock::Cell& cell : cells)
                {
                    out += (nullptr == cell.first) ? std::string(",~")
                                                   : "," + std::to_string(cell.second) + ":" +
                                                         std::string(cell.first, cell.second);
                }
            }
            delete block;
        }
        try
        {
            answer.CheckEnd();
        }
        catch (const ErrorException&)
        {
            out += "|blank";
        }
        return out;
    }

    void Answer(const std::string& in_body)
    {
        const std::string whole = ReadAsAnswer(in_body, std::max<std::size_t>(in_body.size(), 1));
        for (std::size_t piece : { 1, 3 })
        {
            if (ReadAsAnswer(in_body, piece) != whole)
            {
                std::abort();
            }
        }
    }
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartUp();
    // The type factory the driver's start-up installs.
    SingletonWrapperT<SqlTypeMetadataFactory>::s_instance =
        new SqlTypeMetadataFactory(new SqlDataTypeUtilities(), ENC_UTF8, ENC_UTF16_LE);
    s_dataFactory = new SqlDataFactory();
    s_settings = new VozoroSettings(nullptr, std::string());
    s_settings->m_authType = Vireo::DriverIamSupport::IAM_AUTH_STATIC_KEYS;
    s_settings->m_awsRegion = "us-east-1";
    s_settings->m_uidPwd.m_uid = "AKIDFUZZ";
    s_settings->m_uidPwd.m_pwd = "fuzz-secret";
    // Paged results with Glue metadata and no connection test: the client
    // then builds without calling the service.
    s_settings->m_useResultsetStreaming = false;
    s_settings->m_metadataRetrievalMethod = 1;
    s_settings->m_connectionTest = false;
    // The client writes to its connection's log, which is off here.
    s_client = new TQClient(*s_settings, new Vireo::RUR::RURLog("/dev/null", LOG_OFF, "Vireo::Vozoro"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* in_data, std::size_t in_size)
{
    if (0 == in_size)
    {
        return 0;
    }
    const bool stream = (0 != (in_data[0] & 1));
    const bool tabDelimited = (0 != (in_data[0] & 2));
    const std::string body(reinterpret_cast<const char*>(in_data + 1), in_size - 1);
    if (stream)
    {
        Stream(body, tabDelimited);
        Answer(body);
    }
    else
    {
        Page(body, tabDelimited);
    }
    return 0;
}
