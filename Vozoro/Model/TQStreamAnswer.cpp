/*
 * Serves as the response stream of a streaming request and turns the body into row blocks while it
 * is being written. The first line decides the kind: a JSON object means rows follow, anything
 * else is kept as plain text. Row lines are parsed into blocks from the queue, except the last
 * one, which is held back because it may be a row or a next-page token. Finish must run after the
 * last write and before the lines, blocks and end check are asked for. Text after a blank line is
 * remembered and raised by CheckEnd.
 */
#include "Vozoro/TQStreamAnswer.h"

#include <cstring>

#include <rapidjson/document.h>

#include "Support/ErrorException.h"
#include "Vozoro/TQResultSetBuffer.h"
#include "Vozoro/TQStreamBlockQueue.h"
#include "Vozoro/TQStreamRowParser.h"

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        // A block also ends at this much cell text, so that wide rows do not
        // make blocks of many megabytes while the queue counts rows.
        constexpr std::size_t BLOCK_TEXT_BYTES = 1024 * 1024;

        // The iterative parser keeps deeply nested input from using up the call stack. A JSON
        // array or a bare number parses well but is no object, so it gives false.
        bool IsJsonObject(const std::string& in_line)
        {
            rapidjson::Document document;
            document.Parse<rapidjson::kParseDefaultFlags | rapidjson::kParseIterativeFlag>(in_line.data(),
                                                                                          in_line.size());
            return !document.HasParseError() && document.IsObject();
        }
    }

    TQStreamAnswer::TQStreamAnswer(TQStreamBlockQueue& in_queue, TQStreamRowParser& in_parser) :
        Aws::IOStream(nullptr),
        m_queue(in_queue),
        m_parser(in_parser),
        m_blockRows(in_queue.GetBlockRows()),
        m_buffer(*this, m_readable),
        m_block(nullptr),
        m_kind(Kind::UNDECIDED),
        m_hasHeld(false),
        m_isAfterBlank(false),
        m_isReadingAfterBlank(false)
    {
        // The base is constructed before m_buffer exists, so it starts with a null buffer, which
        // sets badbit. Setting the buffer here also clears that state; without it every write
        // would fail.
        rdbuf(&m_buffer);
    }

    TQStreamAnswer::~TQStreamAnswer()
    {
        // Not given back to the queue: an answer may outlive the reading.
        for (TQStreamRowBlock* block : m_blocks)
        {
            delete block;
        }
        delete m_block;
    }

    // Takes one full line, without its newline, and decides whether it can be the last. The range
    // from in_next to in_end is what has already arrived behind it; Finish passes null for both,
    // so its line is always held.
    void TQStreamAnswer::OnLine(const char* in_line, std::size_t in_length, const char* in_next, const char* in_end)
    {
        if (0 == in_length)
        {
            // The line before stays held: it is the answer's last.
            m_isAfterBlank = true;
            return;
        }
        if (m_hasHeld)
        {
            // A line followed it: it is a row line, whatever it holds.
            m_hasHeld = false;
            AddRow(m_held.data(), m_held.size());
        }
        // The next line has begun and is not blank, so this one cannot be the last and needs no
        // copy. When the chunk ends here or a newline comes next, the question is open and the
        // line is held.
        if ((in_next < in_end) && ('\n' != *in_next))
        {
            AddRow(in_line, in_length);
            return;
        }
        m_held.assign(in_line, in_length);
        m_hasHeld = true;
    }

    void TQStreamAnswer::Decide()
    {
        m_kind = (!m_readable.empty() && IsJsonObject(m_readable)) ? Kind::ROWS : Kind::TEXT;
    }

    // Needs a block in m_block. The text limit is tested before a row goes in, so the last row may
    // carry a block past it.
    bool TQStreamAnswer::IsBlockFull() const
    {
        return (m_block->GetRowCount() >= m_blockRows) || (m_block->GetTextSize() >= BLOCK_TEXT_BYTES);
    }

    void TQStreamAnswer::AddRow(const char* in_line, std::size_t in_length)
    {
        // A full block is put aside only when another row arrives, so no empty block is started
        // after the last row.
        if ((nullptr != m_block) && IsBlockFull())
        {
            m_blocks.push_back(m_block);
            m_block = nullptr;
        }
        if (nullptr == m_block)
        {
            m_block = m_queue.Acquire();
        }
        if (!m_parser.ParseInto(in_line, in_length, *m_block))
        {
            // Kept in its place among the rows, so that the reader gets the rows before it first
            // and then raises on it.
            m_block->AppendNonRow(in_line, in_length);
        }
    }

    // Gathers the first non-blank line found after a blank one, across chunks. For "\n\nab" and
    // then "c\nd" it skips two newlines, keeps "ab", and goes on to "abc". The flag tells a line
    // still being read from a finished one; once finished, further text is ignored.
    void TQStreamAnswer::ScanAfterBlank(const char* in_data, const char* in_end)
    {
        while ((in_data < in_end) && (m_textAfterBlank.empty() || m_isReadingAfterBlank))
        {
            if (!m_isReadingAfterBlank)
            {
                if ('\n' == *in_data)
                {
                    ++in_data;
                    continue;
                }
                m_isReadingAfterBlank = true;
            }
            const void* newline = std::memchr(in_data, '\n', static_cast<std::size_t>(in_end - in_data));
            const char* stop = (nullptr == newline) ? in_end : static_cast<const char*>(newline);
            m_textAfterBlank.append(in_data, static_cast<std::size_t>(stop - in_data));
            if (nullptr != newline)
            {
                m_isReadingAfterBlank = false;
                return;
            }
            in_data = stop;
        }
    }

    std::streamsize TQStreamAnswer::Buffer::xsputn(const char* in_data, std::streamsize in_count)
    {
        m_answer.Write(in_data, static_cast<std::size_t>(in_count));
        return in_count;
    }

    // Chunks may be cut anywhere, so a line's beginning waits in m_partial until its newline
    // comes.
    void TQStreamAnswer::Write(const char* in_data, std::size_t in_count)
    {
        const char* at = in_data;
        const char* const end = in_data + in_count;
        while (at < end)
        {
            if (Kind::TEXT == m_kind)
            {
                m_buffer.Append(at, static_cast<std::size_t>(end - at));
                break;
            }
            if (m_isAfterBlank)
            {
                ScanAfterBlank(at, end);
                break;
            }
            // The short path needs a clean start: no partial line, no held line that must go in
            // first, and a block with room. When the parser returns null, the line takes the
            // normal path below.
            if ((Kind::ROWS == m_kind) && m_partial.empty() && !m_hasHeld && (nullptr != m_block) && !IsBlockFull())
            {
                // A row line that another line follows, read while its end
                // is found: what OnLine would make of it, in one pass.
                const char* const lineEnd = m_parser.ParseRowLine(at, end, *m_block);
                if (nullptr != lineEnd)
                {
                    at = lineEnd + 1;
                    continue;
                }
            }
            const void* newline = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
            if (Kind::UNDECIDED == m_kind)
            {
                // The first line gathers where a reader of the stream sees
                // it: an error's body is read before the answer is finished.
                const char* stop = (nullptr == newline) ? end : static_cast<const char*>(newline);
                m_buffer.Append(at, static_cast<std::size_t>(stop - at));
                if (nullptr == newline)
                {
                    break;
                }
                Decide();
                if (Kind::TEXT == m_kind)
                {
                    // Text stays readable just as it was sent, so its newline is put back. In a
                    // rows answer, m_readable holds the metadata line alone.
                    m_buffer.Append("\n", 1);
                }
                at = stop + 1;
                continue;
            }
            if (nullptr == newline)
            {
                m_partial.append(at, static_cast<std::size_t>(end - at));
                break;
            }
            const char* lineEnd = static_cast<const char*>(newline);
            if (m_partial.empty())
            {
                OnLine(at, static_cast<std::size_t>(lineEnd - at), lineEnd + 1, end);
            }
            else
            {
                m_partial.append(at, static_cast<std::size_t>(lineEnd - at));
                OnLine(m_partial.data(), m_partial.size(), lineEnd + 1, end);
            }
            m_partial.clear();
            at = lineEnd + 1;
        }
    }

    void TQStreamAnswer::Finish()
    {
        // No newline ever came, so the whole body is one line, or is empty and counts as text.
        if (Kind::UNDECIDED == m_kind)
        {
            Decide();
        }
        else if (!m_partial.empty() && !m_isAfterBlank)
        {
            OnLine(m_partial.data(), m_partial.size(), nullptr, nullptr);
        }
        m_partial.clear();
        if (Kind::TEXT == m_kind)
        {
            ReadTextLines();
        }
    }

    void TQStreamAnswer::ReadTextLines()
    {
        if (HasFirstLine())
        {
            return;
        }
        m_isAfterBlank = true;
        if (!m_readable.empty())
        {
            // When the first line of a text body is empty, the byte stepped over is that line's
            // newline.
            ScanAfterBlank(m_readable.data() + 1, m_readable.data() + m_readable.size());
        }
    }

    std::string TQStreamAnswer::GetFirstLine() const
    {
        return m_readable.substr(0, m_readable.find('\n'));
    }

    bool TQStreamAnswer::TakeLastLine(std::string& out_line)
    {
        if (!m_hasHeld)
        {
            return false;
        }
        m_hasHeld = false;
        // Whatever the caller's string held ends up in m_held, where it is ignored because
        // m_hasHeld is now false.
        out_line.swap(m_held);
        return true;
    }

    // Hands ownership to the caller, in row order with the unfinished block last; the destructor
    // then has none of them left to delete. A last line that is a row must be added before this
    // call.
    void TQStreamAnswer::TakeBlocks(std::vector<TQStreamRowBlock*>& io_blocks)
    {
        if (nullptr != m_block)
        {
            m_blocks.push_back(m_block);
            m_block = nullptr;
        }
        io_blocks.insert(io_blocks.end(), m_blocks.begin(), m_blocks.end());
        m_blocks.clear();
    }

    void TQStreamAnswer::CheckEnd() const
    {
        if (!m_textAfterBlank.empty())
        {
            throw TQResultSetBuffer::MakeMalformedTextError("a blank line inside the result stream, before",
                                                            m_textAfterBlank);
        }
    }
}
}
