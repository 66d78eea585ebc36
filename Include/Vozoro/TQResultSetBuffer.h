#ifndef VIREO_VOZORO_TQRESULTSETBUFFER_H
#define VIREO_VOZORO_TQRESULTSETBUFFER_H

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <aws/core/utils/Outcome.h>
#include <aws/vozoro/VozoroErrors.h>
#include <aws/vozoro/model/GetQueryResultsResult.h>
#include <rapidjson/reader.h>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class ErrorException;
    class ILogger;
}

namespace Vozoro
{
    // One GetQueryResults page kept as its raw JSON body, parsed on first
    // use by whoever reads it. The fetching thread only cuts the next-page
    // token out of the text, so it can ask for the next page at once; the
    // reading thread parses. An error met while fetching is parked in the
    // page and raised on the reading thread (TQClient::CheckAndThrowFetchError).
    //
    // One thread at a time: filled by the fetcher, then handed to the reader.
    class TQResultSetBuffer
    {
    public:
        typedef Aws::Utils::Outcome<Aws::Vozoro::Model::GetQueryResultsResult, Aws::Vozoro::VozoroError> Outcome;
        typedef std::map<std::string, std::string> HeaderMap;
        // A datum's text and length; a null text is a datum without a value.
        typedef std::pair<const char*, vireo_uint32> Cell;

        // in_log is not owned.
        explicit TQResultSetBuffer(Support::ILogger* in_log);

        ~TQResultSetBuffer();

        std::string& GetRawResponseBody()
        {
            return m_rawResponseBody;
        }

        // Where an answer's body arrives before it replaces the raw body:
        // both keep their room, so a page of the usual size costs no
        // allocation.
        std::string& GetIncomingBody()
        {
            return m_incomingBody;
        }

        HeaderMap& GetHttpHeader()
        {
            return m_httpHeaders;
        }

        int& GetHttpResponseCode()
        {
            return m_httpResponseCode;
        }

        // The error parked by the last fetch; null when there is none.
        std::unique_ptr<Support::ErrorException>& GetFetchError()
        {
            return m_fetchError;
        }

        void SetNumRows(vireo_uint32 in_numRows);

        // Parses first when the body is not parsed yet; a body that is empty
        // or not JSON raises "TQUnknownFetchError".
        vireo_uint32 GetNumRows();

        // With in_parse, parses first as GetNumRows does; the rows are then
        // made into the SDK's model, datum by datum (the result sets read
        // them with GetRowCells instead).
        Outcome& GetOutcome(bool in_parse);

        // Row in_row (below GetNumRows()) of the parsed page: its datums.
        const Cell* GetRowCells(vireo_uint32 in_row, vireo_uint32& out_count) const;

        // The page's ResultSetMetadata (empty when it has none); parses first
        // as GetNumRows does.
        Aws::Vozoro::Model::ResultSetMetadata GetResultSetMetadata();

        // The error of a failed fetch.
        const Aws::Vozoro::VozoroError& GetQueryResultOutcomeError() const;

        void ResetHasParsedFlag();

        // The page counts as parsed with no rows and no body: what a fetch
        // after the last page leaves.
        void SetEmptyPage();

        // The page was left by a fetch after the last page: the service was
        // not asked for it.
        bool IsPastLastPage() const
        {
            return m_isPastLastPage;
        }

        // The NextToken member cut from the raw body, unescaped; empty when
        // the body has none. The member that ends the top object, as the
        // service writes it, is read from the end without passing over the
        // rows; the parse then checks that the page names no other.
        void GetTokenFromUnparsedResp(std::string& out_token);

        // Parses the raw body into the page's rows, read as events straight
        // into reused storage: no document, no allocation per row or datum;
        // raises "TQUnknownFetchError" for a body that is empty, not JSON,
        // without a ResultSet that holds a Rows list, or with a cell that is
        // no text (nor null), a datum or row that is no object.
        void ParseData();

        // "TQUnknownFetchError" (HY000) with the cause as its one parameter.
        static Support::ErrorException MakeUnknownFetchError(const std::string& in_cause);

        // "TQUnknownFetchError" for text the service sent that cannot be read:
        // the problem, then the text, cut to MAX_QUOTED_TEXT bytes.
        static Support::ErrorException MakeMalformedTextError(const std::string& in_problem,
                                                              const std::string& in_text);

        // "TQUnknownFetchError" for an answer that names as the next page a
        // token the result was asked with before.
        static Support::ErrorException MakeRepeatedTokenError(const std::string& in_token,
                                                              const std::string& in_executionId);

        // "TQUnexpectedNumResultColumns" (HY000): a row of in_cells cells
        // where in_columns were due.
        static Support::ErrorException MakeCellCountError(std::size_t in_cells, std::size_t in_columns);

        // "TQUnknownFetchError" for an answer of query execution
        // in_executionId that cannot be read as what it must be.
        static Support::ErrorException MakeUnreadableAnswerError(const std::string& in_problem,
                                                                 const std::string& in_executionId);

        // in_text as a diagnostic quotes it: whole, or its first
        // MAX_QUOTED_TEXT bytes (never part of a UTF-8 character), "..." and
        // its length in bytes.
        static std::string QuotedPrefix(const std::string& in_text);

        // The query execution whose pages the buffer holds, named by the
        // errors of its pages.
        void SetQueryExecutionId(const std::string& in_id)
        {
            if (in_id != m_queryExecutionId)
            {
                m_queryExecutionId = in_id;
            }
        }

        // The most of a malformed answer quoted in a diagnostic.
        static constexpr std::size_t MAX_QUOTED_TEXT = 200;

    private:
        TQResultSetBuffer(const TQResultSetBuffer&) = delete;
        TQResultSetBuffer& operator=(const TQResultSetBuffer&) = delete;

        // The parsed rows into m_outcome, once per parse.
        void BuildModel();

        // Row in_row's datums in m_cells: where they start, and their count.
        vireo_uint32 GetRowSpan(vireo_uint32 in_row, vireo_uint32& out_count) const;

        // ParseData for a page whose layout the scanner does not know: the
        // reader's events, the texts copied into m_texts. Raises for a page
        // that is not JSON.
        void ParseAnyLayout();

        Outcome m_outcome;
        std::string m_rawResponseBody;
        std::string m_incomingBody;
        HeaderMap m_httpHeaders;
        int m_httpResponseCode;
        vireo_uint32 m_numRows;
        Support::ILogger* m_log;
        std::unique_ptr<Support::ErrorException> m_fetchError;
        bool m_hasParsed;
        // The parsed page: the datums of every row back to back, the texts
        // they point into (the raw body, or m_texts for a page of another
        // layout), (first datum, has "Data") of each row, and the members
        // beside the rows.
        std::vector<Cell> m_cells;
        std::string m_texts;
        std::vector<std::pair<vireo_uint32, bool>> m_rowStarts;
        // What the reader gives while it reads: (offset in m_texts, length)
        // of each datum.
        std::vector<std::pair<std::size_t, vireo_uint32>> m_slots;
        // Reused: its stack keeps its room from page to page.
        rapidjson::Reader m_reader;
        std::string m_metadataText;
        std::string m_nextToken;
        std::string m_queryExecutionId;
        long long m_updateCount;
        bool m_hasUpdateCount;
        bool m_hasResultSet;
        bool m_hasRows;
        bool m_hasMetadata;
        bool m_hasNextToken;
        // m_outcome holds the model of the parsed page.
        bool m_isModelBuilt;
        // The token was read from the body's end (m_tailToken), which the
        // parse must confirm.
        bool m_isTokenFromTail;
        bool m_isPastLastPage;
        std::string m_tailToken;
    };
}
}

#endif
