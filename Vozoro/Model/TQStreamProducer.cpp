#include "Vozoro/TQStreamProducer.h"

#include <aws/core/utils/stream/StringBodyStream.h>

#include <cstring>
#include <exception>
#include <istream>
#include <iterator>
#include <memory>
#include <string>

#include <rapidjson/pointer.h>

#include "Support/ILogger.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/TQConstants.h"
#include "Vozoro/TQExecutionContext.h"
#include "Vozoro/TQQueryExecutor.h"
#include "Vozoro/TQResultSetBuffer.h"
#include "Vozoro/TQStreamBlockQueue.h"
#include "Vozoro/TQStreamRowBlock.h"

using namespace Vireo::Support;
namespace Model = Aws::Vozoro::Model;

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        constexpr const char* PRODUCER_CLASS = "TQStreamProducer";
        constexpr unsigned LINE_PARSE_FLAGS = rapidjson::kParseDefaultFlags | rapidjson::kParseIterativeFlag;

        // The member in lower camel case, else in PascalCase.
        const rapidjson::Value* Member(const rapidjson::Value& in_object, const char* in_lower, const char* in_upper)
        {
            rapidjson::Value::ConstMemberIterator it = in_object.FindMember(in_lower);
            if (it == in_object.MemberEnd())
            {
                it = in_object.FindMember(in_upper);
                if (it == in_object.MemberEnd())
                {
                    return nullptr;
                }
            }
            return &it->value;
        }

        bool StringMember(const rapidjson::Value& in_object, const char* in_lower, const char* in_upper,
                          Aws::String& out_value)
        {
            const rapidjson::Value* value = Member(in_object, in_lower, in_upper);
            if ((nullptr == value) || !value->IsString())
            {
                return false;
            }
            out_value.assign(value->GetString(), value->GetStringLength());
            return true;
        }

        bool IntMember(const rapidjson::Value& in_object, const char* in_lower, const char* in_upper, int& out_value)
        {
            const rapidjson::Value* value = Member(in_object, in_lower, in_upper);
            if ((nullptr == value) || !value->IsInt())
            {
                return false;
            }
            out_value = value->GetInt();
            return true;
        }

        Model::ColumnInfo ParseColumn(const rapidjson::Value& in_column)
        {
            Model::ColumnInfo column;
            Aws::String text;
            int number = 0;
            if (StringMember(in_column, "catalogName", "CatalogName", text))
            {
                column.SetCatalogName(text);
            }
            if (StringMember(in_column, "schemaName", "SchemaName", text))
            {
                column.SetSchemaName(text);
            }
            if (StringMember(in_column, "tableName", "TableName", text))
            {
                column.SetTableName(text);
            }
            if (StringMember(in_column, "name", "Name", text))
            {
                column.SetName(text);
            }
            if (StringMember(in_column, "label", "Label", text))
            {
                column.SetLabel(text);
            }
            if (StringMember(in_column, "type", "Type", text))
            {
                column.SetType(text);
            }
            if (IntMember(in_column, "precision", "Precision", number))
            {
                column.SetPrecision(number);
            }
            if (IntMember(in_column, "scale", "Scale", number))
            {
                column.SetScale(number);
            }
            if (StringMember(in_column, "nullable", "Nullable", text))
            {
                column.SetNullable(Model::ColumnNullableMapper::GetColumnNullableForName(text));
            }
            const rapidjson::Value* caseSensitive = Member(in_column, "caseSensitive", "CaseSensitive");
            if ((nullptr != caseSensitive) && caseSensitive->IsBool())
            {
                column.SetCaseSensitive(caseSensitive->GetBool());
            }
            return column;
        }

        // One line of a body, in place.
        struct Line
        {
            const char* m_text = nullptr;
            std::size_t m_length = 0;

            bool IsEmpty() const { return 0 == m_length; }
            std::string ToString() const { return std::string(m_text, m_length); }
        };

        // The lines of one answer, read one at a time. A blank line ends the
        // answer only when nothing but blank lines follows it; otherwise the
        // rows after it would be lost without a word, so CheckEnd raises once
        // the lines before it are handled.
        class BodyLines
        {
        public:
            BodyLines(const char* in_text, std::size_t in_length) : m_text(in_text), m_length(in_length) {}

            // False at the end of the answer (out_line is then empty).
            bool Next(Line& out_line)
            {
                if (!m_isAtEnd && Read(out_line) && !out_line.IsEmpty())
                {
                    return true;
                }
                out_line = Line();
                if (!m_isAtEnd)
                {
                    m_isAtEnd = true;
                    Line rest;
                    while (m_textAfterBlank.IsEmpty() && Read(rest))
                    {
                        m_textAfterBlank = rest;
                    }
                }
                return false;
            }

            void CheckEnd() const
            {
                if (!m_textAfterBlank.IsEmpty())
                {
                    throw TQResultSetBuffer::MakeMalformedTextError(
                        "a blank line inside the result stream, before", m_textAfterBlank.ToString());
                }
            }

        private:
            // The text up to the next newline, which is passed over; false
            // once nothing is left.
            bool Read(Line& out_line)
            {
                if (m_at >= m_length)
                {
                    return false;
                }
                const char* start = m_text + m_at;
                const void* newline = std::memchr(start, '\n', m_length - m_at);
                const std::size_t length = (nullptr == newline)
                                               ? m_length - m_at
                                               : static_cast<std::size_t>(static_cast<const char*>(newline) - start);
                out_line.m_text = start;
                out_line.m_length = length;
                m_at += length + ((nullptr == newline) ? 0 : 1);
                return true;
            }

            const char* m_text;
            std::size_t m_length;
            std::size_t m_at = 0;
            Line m_textAfterBlank;
            bool m_isAtEnd = false;
        };

        const rapidjson::Pointer& LowerRowPointer()
        {
            static const rapidjson::Pointer s_pointer("/data");
            return s_pointer;
        }

        const rapidjson::Pointer& UpperRowPointer()
        {
            static const rapidjson::Pointer s_pointer("/Data");
            return s_pointer;
        }
    }

    TQStreamProducer::TQStreamProducer(TQClient& in_client, TQQueryExecutor& in_executor,
                                       TQExecutionContext& in_context, TQStreamBlockQueue& in_queue, ILogger* in_log) :
        Thread(nullptr),
        m_queue(&in_queue),
        m_block(nullptr),
        m_runStart(nullptr),
        m_client(&in_client),
        m_executor(&in_executor),
        m_context(&in_context),
        m_exception(nullptr),
        m_log(in_log),
        m_isFirstFetch(true),
        m_isMetadataQueued(false)
    {
        // Built before any thread could run them concurrently.
        LowerRowPointer();
        UpperRowPointer();
    }

    TQStreamProducer::~TQStreamProducer()
    {
        // Ends a thread still running before the members it uses go.
        Stop();
        Join();
        delete m_block;
        delete m_exception.exchange(nullptr);
    }

    void TQStreamProducer::CheckExceptionAndThrow()
    {
        const ErrorException* stored = m_exception.load(std::memory_order_acquire);
        if (nullptr != stored)
        {
            throw ErrorException(*stored);
        }
    }

    void TQStreamProducer::StoreException(ErrorException* in_exception)
    {
        delete m_exception.exchange(in_exception, std::memory_order_acq_rel);
    }

    bool TQStreamProducer::ShouldStop()
    {
        return !IsRunning() || m_executor->IsCancelRequested();
    }

    void TQStreamProducer::AddToRun(const char* in_line, std::size_t in_length)
    {
        if (!m_runEnds.empty() && (in_line != m_runStart + m_runEnds.back() + 1))
        {
            MoveRunToBlock();
        }
        if (m_runEnds.empty())
        {
            m_runStart = in_line;
        }
        m_runEnds.push_back(static_cast<std::size_t>(in_line - m_runStart) + in_length);
    }

    void TQStreamProducer::MoveRunToBlock()
    {
        m_block->AppendLines(m_runStart, m_runEnds.data(), m_runEnds.size());
        m_runEnds.clear();
    }

    bool TQStreamProducer::Flush()
    {
        MoveRunToBlock();
        if (ShouldStop())
        {
            DEBUG_LOG(m_log, TQ_LOG_COMPONENT, PRODUCER_CLASS, "ProcessNextStream", "%s", "Shutting down stream read.");
            return false;
        }
        if (0 == m_block->GetLineCount())
        {
            return true;
        }
        TQStreamRowBlock* full = m_block;
        m_block = m_queue->Acquire();
        return m_queue->Put(full);
    }

    void TQStreamProducer::DoStop()
    {
        m_queue->Stop();
    }

    void TQStreamProducer::DoExecute()
    {
        StoreException(nullptr);
        if (nullptr == m_block)
        {
            m_block = m_queue->Acquire();
        }
        m_runEnds.reserve(m_queue->GetBlockRows());
        try
        {
            for (;;)
            {
                if (m_context->m_isDone && !m_isFirstFetch)
                {
                    break;
                }
                m_isFirstFetch = false;
                if (ShouldStop() || !ProcessNextStream())
                {
                    break;
                }
            }
        }
        catch (const ErrorException& e)
        {
            StoreException(new ErrorException(e));
        }
        catch (const std::exception& e)
        {
            StoreException(new ErrorException(TQResultSetBuffer::MakeUnknownFetchError(e.what())));
        }
        catch (...)
        {
            StoreException(new ErrorException(TQResultSetBuffer::MakeUnknownFetchError("unknown exception")));
        }
        // The rows read before whatever ended the producer, then the one end
        // marker that closes the queue: the reader stops waiting once it
        // takes it, and only then raises the stored error. A run left by a
        // throw still points into the body it came from.
        MoveRunToBlock();
        if (0 != m_block->GetLineCount())
        {
            TQStreamRowBlock* rows = m_block;
            m_block = m_queue->Acquire();
            m_queue->Put(rows);
        }
        m_queue->Put(m_queue->Acquire());
    }

    bool TQStreamProducer::ProcessNextStream()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, PRODUCER_CLASS, "ProcessNextStream");
        m_client->FetchStreamResults(*m_context, m_outcome, &m_body);
        std::istream& payload = m_outcome.GetResult().GetPayload();
        const auto* text = dynamic_cast<const Aws::Utils::Stream::StringBodyStream*>(&payload);
        if ((nullptr == text) || (&const_cast<Aws::Utils::Stream::StringBodyStream*>(text)->Text() != &m_body))
        {
            m_body.assign(std::istreambuf_iterator<char>(payload), std::istreambuf_iterator<char>());
        }

        BodyLines lines(m_body.data(), m_body.size());
        Line line;
        if (!lines.Next(line))
        {
            lines.CheckEnd();
            // Every answer starts with the metadata: an empty one is broken,
            // never the end of the rows.
            throw TQResultSetBuffer::MakeUnknownFetchError("the result stream's answer is empty");
        }
        const vireo_uint32 blockRows = m_queue->GetBlockRows();
        Line next;
        bool isFirstLine = true;
        while (!line.IsEmpty())
        {
            lines.Next(next);
            if (isFirstLine)
            {
                // Every body starts with the metadata; only the first is used,
                // and it is never a token, even as the only line.
                isFirstLine = false;
                if (!m_isMetadataQueued)
                {
                    std::unique_ptr<TQStreamRowBlock> metadata(m_queue->Acquire());
                    ParseMetadata(line.m_text, line.m_length, *metadata);
                    m_isMetadataQueued = true;
                    if (!m_queue->Put(metadata.release()))
                    {
                        return false;
                    }
                }
                else
                {
                    TQStreamRowBlock dropped;
                    ParseMetadata(line.m_text, line.m_length, dropped);
                }
            }
            else if (!next.IsEmpty() || IsDataRow(line.m_text, line.m_length))
            {
                AddToRun(line.m_text, line.m_length);
                if ((m_block->GetLineCount() + m_runEnds.size() >= blockRows) && !Flush())
                {
                    return false;
                }
            }
            else if (IsCutJson(line.m_text, line.m_length))
            {
                throw TQResultSetBuffer::MakeMalformedTextError("a result line is cut or not JSON", line.ToString());
            }
            else
            {
                const std::string token = line.ToString();
                DEBUG_LOG(m_log, TQ_LOG_COMPONENT, PRODUCER_CLASS, "ProcessNextStream",
                          "Failed to deserialize last Row, treat it as next page token. [Token: %s]", token.c_str());
                m_context->SetNextToken(token);
            }
            line = next;
        }
        lines.CheckEnd();
        if (!Flush())
        {
            return false;
        }
        if (!m_context->HasNextToken())
        {
            m_context->m_isDone = true;
        }
        return true;
    }

    void TQStreamProducer::ParseMetadata(const char* in_line, std::size_t in_length, TQStreamRowBlock& io_block)
    {
        rapidjson::Document document;
        document.Parse<LINE_PARSE_FLAGS>(in_line, in_length);
        if (document.HasParseError() || !document.IsObject())
        {
            throw TQResultSetBuffer::MakeMalformedTextError("the result stream's metadata line is cut or not JSON",
                                                            std::string(in_line, in_length));
        }
        Aws::Vector<Model::ColumnInfo> columns;
        const rapidjson::Value* list = Member(document, "columnInfo", "ColumnInfo");
        if ((nullptr != list) && list->IsArray())
        {
            for (const rapidjson::Value& column : list->GetArray())
            {
                if (column.IsObject())
                {
                    columns.push_back(ParseColumn(column));
                }
            }
        }
        io_block.SetMetadata(columns);
    }

    bool TQStreamProducer::IsDataRow(const char* in_line, std::size_t in_length)
    {
        m_lastLineDocument.Parse<LINE_PARSE_FLAGS>(in_line, in_length);
        if (m_lastLineDocument.HasParseError() || !m_lastLineDocument.IsObject())
        {
            return false;
        }
        return (nullptr != LowerRowPointer().Get(m_lastLineDocument)) ||
               (nullptr != UpperRowPointer().Get(m_lastLineDocument));
    }

    bool TQStreamProducer::IsCutJson(const char* in_line, std::size_t in_length) const
    {
        // A token is opaque text; a line that opens a JSON object or array
        // and does not parse is a row cut short.
        std::size_t start = 0;
        while ((start < in_length) && ((' ' == in_line[start]) || ('\t' == in_line[start]) || ('\r' == in_line[start])))
        {
            ++start;
        }
        return m_lastLineDocument.HasParseError() && (start < in_length) &&
               (('{' == in_line[start]) || ('[' == in_line[start]));
    }
}
}
