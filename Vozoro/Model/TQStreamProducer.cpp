/*
 * Runs the background thread that fetches a streamed result and queues its rows for the reading
 * thread. DoExecute calls ProcessNextStream until no next-page token is left, a stop or cancel is
 * seen, or an error occurs. Each answer is read through a TQStreamAnswer, which parses rows as the
 * body arrives; its metadata line and last line are judged here. Errors are stored, not thrown
 * across threads, and the end marker is queued after them. The reader must take that marker before
 * it calls CheckExceptionAndThrow, or rows already queued would be lost to the error.
 */
#include "Vozoro/TQStreamProducer.h"

#include <chrono>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include <rapidjson/pointer.h>

#include "Support/ILogger.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/TQConstants.h"
#include "Vozoro/TQExecutionContext.h"
#include "Vozoro/TQQueryExecutor.h"
#include "Vozoro/TQResultSetBuffer.h"
#include "Vozoro/TQStreamAnswer.h"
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
        // The iterative parser keeps deeply nested lines from using up this thread's stack.
        constexpr unsigned LINE_PARSE_FLAGS = rapidjson::kParseDefaultFlags | rapidjson::kParseIterativeFlag;

        // The member in lower camel case, else in PascalCase.
        const rapidjson::Value* Member(const rapidjson::Value& in_object, const char* in_lower, const char* in_upper)
        {
            // The lower spelling wins whenever it is present, even with a null value; the other
            // one is then not looked at.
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

        // On false, out_value is left as it was, so callers must not use it. The explicit length
        // keeps text that contains a zero character whole.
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
            // Only whole numbers in the int range pass: 10 is taken, while 10.5, "10" and
            // 3000000000 count as absent.
            if ((nullptr == value) || !value->IsInt())
            {
                return false;
            }
            out_value = value->GetInt();
            return true;
        }

        // A member that is missing or of the wrong type is not set, which leaves the column's
        // default in place. The text and number variables are reused, and each is read only after
        // its helper returned true.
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
                                       TQExecutionContext& in_context, TQStreamBlockQueue& in_queue,
                                       vireo_uint32 in_rowsPerAnswer, ILogger* in_log) :
        Thread(nullptr),
        m_queue(&in_queue),
        m_rowsPerAnswer(in_rowsPerAnswer),
        m_client(&in_client),
        m_executor(&in_executor),
        m_context(&in_context),
        m_exception(nullptr),
        m_log(in_log),
        m_isFirstFetch(true),
        m_isMetadataQueued(false),
        m_emptyAnswers(0),
        m_isStopRequested(false)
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
        // The thread has been joined, so no new error can be stored after this one is freed.
        delete m_exception.exchange(nullptr);
    }

    // Throws a copy and keeps the stored error, so a further call raises it again. The acquire
    // load pairs with the exchange in StoreException, which makes the error's contents visible to
    // the reading thread.
    void TQStreamProducer::CheckExceptionAndThrow()
    {
        const ErrorException* stored = m_exception.load(std::memory_order_acquire);
        if (nullptr != stored)
        {
            throw ErrorException(*stored);
        }
    }

    // Takes ownership of the new error and frees the one it replaces; null just clears it.
    void TQStreamProducer::StoreException(ErrorException* in_exception)
    {
        delete m_exception.exchange(in_exception, std::memory_order_acq_rel);
    }

    // Two independent signals end the work: the thread being stopped, as when the cursor closes,
    // and a cancel of the query.
    bool TQStreamProducer::ShouldStop()
    {
        return !IsRunning() || m_executor->IsCancelRequested();
    }

    // Takes over all the blocks and leaves the vector empty, whatever the result. False means that
    // the producer has to end.
    bool TQStreamProducer::PutAll(std::vector<TQStreamRowBlock*>& io_blocks)
    {
        std::size_t put = 0;
        bool isRunning = true;
        for (; isRunning && (put < io_blocks.size()); ++put)
        {
            if (ShouldStop())
            {
                DEBUG_LOG(m_log, TQ_LOG_COMPONENT, PRODUCER_CLASS, "ProcessNextStream", "%s",
                          "Shutting down stream read.");
                isRunning = false;
                break;
            }
            // When Put refuses a block it has already deleted it, and the loop still counts it as
            // put. If the second of three is refused, put becomes 2 and only the third is deleted
            // below. The break above skips that count, so there the current block is deleted too.
            isRunning = m_queue->Put(io_blocks[put]);
        }
        for (; put < io_blocks.size(); ++put)
        {
            delete io_blocks[put];
        }
        io_blocks.clear();
        return isRunning;
    }

    void TQStreamProducer::DoStop()
    {
        {
            // Set under the lock, so that a pause which has just tested its condition cannot miss
            // the notification and sleep on.
            std::lock_guard<std::mutex> lock(m_pauseLock);
            m_isStopRequested = true;
        }
        m_pauseEnd.notify_all();
        // Ends a wait for room in the queue, which the pause's condition variable does not reach.
        m_queue->Stop();
    }

    void TQStreamProducer::WakeFromPause(void* in_producer)
    {
        TQStreamProducer& producer = *static_cast<TQStreamProducer*>(in_producer);
        // Under the lock: a pause about to wait sees the cancel or this call.
        std::lock_guard<std::mutex> lock(producer.m_pauseLock);
        producer.m_pauseEnd.notify_all();
    }

    // Waits before the next request when answers bring a token but no rows. True means go on;
    // false means a stop or cancel came meanwhile.
    bool TQStreamProducer::PauseAfterEmptyAnswers()
    {
        const vireo_uint64 pause = m_client->GetEmptyPagePause(m_emptyAnswers);
        if (0 < pause)
        {
            Aws::Http::RequestCancellation& cancellation = m_context->m_cancellation;
            Aws::Http::RequestCancellation::Watcher watcher{ &WakeFromPause, this, nullptr };
            const bool isWatched = cancellation.Watch(watcher);
            {
                std::unique_lock<std::mutex> lock(m_pauseLock);
                // The deadline is fixed once, so an early wake-up does not start the interval
                // again. The condition also reads the cancel state directly, which covers a cancel
                // that came before the watcher was registered.
                m_pauseEnd.wait_until(lock, std::chrono::steady_clock::now() + std::chrono::milliseconds(pause),
                                      [&] { return m_isStopRequested || cancellation.IsCancelled(); });
            }
            if (isWatched)
            {
                // The watcher lives in this stack frame and must be unregistered before it goes.
                // This happens after m_pauseLock is released, since WakeFromPause takes that lock.
                cancellation.Unwatch(watcher);
            }
        }
        return !ShouldStop();
    }

    // The thread's body. Whatever ends the loop, the error is stored first and the end marker
    // queued last.
    void TQStreamProducer::DoExecute()
    {
        // Clears an error left from an earlier run.
        StoreException(nullptr);
        try
        {
            for (;;)
            {
                // The first fetch is made even when the context is already marked done, because
                // the metadata comes with it.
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
            // Copied to the heap because the caught object ends with this handler, while the
            // reader needs it later on its own thread.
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
        // The one end marker that closes the queue, after every row read
        // before whatever ended the producer: the reader stops waiting once
        // it takes it, and only then raises the stored error.
        m_queue->Put(m_queue->Acquire());
    }

    // Returns a reference into m_outcome, so it must not be kept past the next fetch.
    TQStreamAnswer& TQStreamProducer::FetchAnswer()
    {
        // The client writes the body straight into the stream made here, so rows are parsed during
        // the download and the body is not stored whole first.
        const Aws::IOStreamFactory factory = [this]() -> Aws::IOStream* {
            return new TQStreamAnswer(*m_queue, m_rowParser);
        };
        m_client->FetchStreamResults(*m_context, m_outcome, &factory);
        auto* answer = dynamic_cast<TQStreamAnswer*>(&m_outcome.GetResult().GetPayload());
        if (nullptr == answer)
        {
            throw TQResultSetBuffer::MakeUnknownFetchError("the result stream's answer was not read");
        }
        // The last line may have come without a newline; until this call it is still a partial
        // line and TakeLastLine would not find it.
        answer->Finish();
        return *answer;
    }

    // Handles one answer, from waiting for room to deciding about the next request. True lets
    // DoExecute go on, and it ends there if m_isDone was set; false ends the producer without an
    // error. Failures are thrown.
    bool TQStreamProducer::ProcessNextStream()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, PRODUCER_CLASS, "ProcessNextStream");
        // Its blocks then go in without a wait (unless one answer is more
        // than the queue holds).
        if (!m_queue->WaitForRoom(m_rowsPerAnswer) || ShouldStop())
        {
            DEBUG_LOG(m_log, TQ_LOG_COMPONENT, PRODUCER_CLASS, "ProcessNextStream", "%s", "Shutting down stream read.");
            return false;
        }
        TQStreamAnswer& answer = FetchAnswer();
        if (!answer.HasFirstLine())
        {
            // Text found after leading blank lines gives the more exact error, so it is raised
            // before the general one.
            answer.CheckEnd();
            // Every answer starts with the metadata: an empty one is broken,
            // never the end of the rows.
            throw TQResultSetBuffer::MakeUnknownFetchError("the result stream's answer is empty");
        }
        // Every body starts with the metadata; only the first is used, and it
        // is never a token, even as the only line.
        const std::string firstLine = answer.GetFirstLine();
        if (!m_isMetadataQueued)
        {
            // ParseMetadata can throw, so the block is owned here until then. Put owns it after
            // the release, even when it refuses it.
            std::unique_ptr<TQStreamRowBlock> metadata(m_queue->Acquire());
            ParseMetadata(firstLine.data(), firstLine.size(), *metadata);
            m_isMetadataQueued = true;
            if (!m_queue->Put(metadata.release()))
            {
                return false;
            }
        }
        else
        {
            // Parsed only for its checks: a cut or unreadable metadata line in a later answer
            // still raises an error.
            TQStreamRowBlock dropped;
            ParseMetadata(firstLine.data(), firstLine.size(), dropped);
        }

        // The last line is a row when it holds one, else the next-page token;
        // a cut one fails the answer once the rows before it are queued.
        std::string last;
        std::unique_ptr<ErrorException> fault;
        if (answer.TakeLastLine(last))
        {
            // IsDataRow must come first, because IsCutJson reads the parse result it leaves
            // behind.
            if (IsDataRow(last.data(), last.size()))
            {
                // Goes behind the rows already parsed, and before TakeBlocks collects them, so the
                // order is kept.
                answer.AddRow(last.data(), last.size());
            }
            else if (IsCutJson(last.data(), last.size()))
            {
                fault.reset(new ErrorException(
                    TQResultSetBuffer::MakeMalformedTextError("a result line is cut or not JSON", last)));
            }
            else if (m_context->WasAskedWith(last))
            {
                // Its rows would come again and again: none of them is queued.
                throw TQResultSetBuffer::MakeRepeatedTokenError(last, m_context->m_queryExecutionId);
            }
            else
            {
                DEBUG_LOG(m_log, TQ_LOG_COMPONENT, PRODUCER_CLASS, "ProcessNextStream",
                          "Failed to deserialize last Row, treat it as next page token. [Token: %s]", last.c_str());
                m_context->SetNextToken(last);
            }
        }
        answer.TakeBlocks(m_blocks);
        // Counted before PutAll, after which the blocks belong to the queue and may already be
        // read, cleared or deleted.
        vireo_uint64 rows = 0;
        for (const TQStreamRowBlock* block : m_blocks)
        {
            rows += block->GetRowCount();
        }
        if (!PutAll(m_blocks))
        {
            return false;
        }
        if (fault)
        {
            throw ErrorException(*fault);
        }
        // Checked after the rows are queued, so those before the blank line still reach the reader
        // ahead of the error.
        answer.CheckEnd();
        if (ShouldStop())
        {
            DEBUG_LOG(m_log, TQ_LOG_COMPONENT, PRODUCER_CLASS, "ProcessNextStream", "%s", "Shutting down stream read.");
            return false;
        }
        if (!m_context->HasNextToken())
        {
            // No token means this was the last answer. DoExecute sees the flag at the top of its
            // loop and ends without another request.
            m_context->m_isDone = true;
            return true;
        }
        // Counts empty answers in a row, and any row resets it: answers of 0, 0, 5 and 0 rows give
        // 1, 2, 0 and 1.
        m_emptyAnswers = (0 == rows) ? m_emptyAnswers + 1 : 0;
        return (0 != rows) || PauseAfterEmptyAnswers();
    }

    // Fills io_block with the columns of a metadata line, or throws when the line is no JSON
    // object or lacks the list. The block is changed only after all the checks have passed.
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
        if ((nullptr == list) || !list->IsArray())
        {
            // Read as no columns, a query would be one without a result set.
            throw TQResultSetBuffer::MakeUnreadableAnswerError(
                "the result stream's metadata line holds no columnInfo list: " +
                    TQResultSetBuffer::QuotedPrefix(std::string(in_line, in_length)),
                m_context->m_queryExecutionId);
        }
        for (const rapidjson::Value& column : list->GetArray())
        {
            // List entries that are not objects are passed over and add no column. An empty list
            // is accepted here and gives no columns.
            if (column.IsObject())
            {
                columns.push_back(ParseColumn(column));
            }
        }
        io_block.SetMetadata(columns);
    }

    // Tells a row from a token by the presence of a data member, in either spelling; its value
    // does not matter here. The parsed document stays in m_lastLineDocument for IsCutJson.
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

    // Must follow IsDataRow on the same line. The line {"data":[ fails to parse and opens with a
    // brace, so it is cut. A token such as abc= fails too but opens with a letter, and 123 parses
    // as a number, so neither counts as cut.
    bool TQStreamProducer::IsCutJson(const char* in_line, std::size_t in_length) const
    {
        // A token is opaque text; a line that opens a JSON object or array
        // and does not parse is a row cut short.
        std::size_t start = 0;
        // Skips the blanks JSON allows before a value, so an indented row is still recognised. A
        // newline cannot occur, as lines are split at it.
        while ((start < in_length) && ((' ' == in_line[start]) || ('\t' == in_line[start]) || ('\r' == in_line[start])))
        {
            ++start;
        }
        return m_lastLineDocument.HasParseError() && (start < in_length) &&
               (('{' == in_line[start]) || ('[' == in_line[start]));
    }
}
}
