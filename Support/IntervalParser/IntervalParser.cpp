/*
 * Parses an interval literal with a generated scanner and grammar. The constructor creates the
 * scanner once; each Parse call copies the text into m_scanBuff, lets BufferState hand that copy
 * to the scanner, and runs the grammar, which reports through m_context. One scanner, one buffer
 * and one context serve successive calls, so calls on the same object must not overlap.
 */
#include "Support/IntervalParser.h"

#include "IntervalGrammar.h"
#include "IntervalScanner.h"

#include "tools.h"

// The parser's invariants: throw the assertion exception naming this unit.
#define VIREO_INTERVAL_PARSER_ASSERT(cond)                                                       \
    do                                                                                           \
    {                                                                                            \
        if (__builtin_expect(!(cond), 0))                                                        \
        {                                                                                        \
            ::Vireo::Support::Impl::throw_assertion_exception(                                   \
                __func__, "IntervalParser/IntervalParser", __LINE__, "%s", #cond);               \
        }                                                                                        \
    } while (0)

namespace Vireo
{
namespace Support
{
namespace
{
    // Makes a byte buffer the scanner's input for one parse and deletes the
    // scanner's state over it on every way out, exceptions included.
    class BufferState
    {
    public:
        BufferState(char* in_buffer, vireo_size_t in_size, void* in_scanner) :
            m_scanner(in_scanner),
            m_state(vireo_interval_parser__scan_buffer(in_buffer, in_size, in_scanner))
        {
            // A null state means the buffer was refused, for example because its last two bytes
            // are not zero. The throw leaves the constructor, so the destructor does not run and
            // nothing is deleted.
            VIREO_INTERVAL_PARSER_ASSERT(m_state);
        }

        ~BufferState()
        {
            vireo_interval_parser__delete_buffer(m_state, m_scanner);
        }

    private:
        BufferState(const BufferState&) = delete;
        BufferState& operator=(const BufferState&) = delete;

        void* m_scanner;
        YY_BUFFER_STATE m_state;
    };
}

    IntervalParser::IntervalParser() : m_scanner(nullptr)
    {
        VIREO_INTERVAL_PARSER_ASSERT(!vireo_interval_parser_lex_init_extra(&m_context, &m_scanner));
        VIREO_INTERVAL_PARSER_ASSERT(m_scanner);
        // The context keeps the address of this member, so the object must stay where it was
        // constructed.
        m_context.m_scannerRef = &m_scanner;
    }

    IntervalParser::~IntervalParser()
    {
        VIREO_ABORT_ASSERT(!vireo_interval_parser_lex_destroy(m_scanner));
    }

    bool IntervalParser::Parse(std::string_view in_text, IntervalData& out_data)
    {
        out_data.Reset();
        // A string left from the former parse would satisfy the check after the grammar has run,
        // yet point into overwritten text.
        m_context.m_intervalString.reset();

        // The buffer keeps its capacity from one parse to the next.
        if (m_scanBuff.capacity() < in_text.size() + 2)
        {
            m_scanBuff.reserve(in_text.size() + 2);
        }
        m_scanBuff.assign(in_text.data(), in_text.size());
        // The scanner's two end-of-buffer marks.
        m_scanBuff.push_back('\0');
        m_scanBuff.push_back('\0');

        // The address is taken after the last push_back, since growth could move the characters.
        // The size counts both marks: 10 characters give 12.
        BufferState state(&m_scanBuff[0], m_scanBuff.size(), m_scanner);
        try
        {
            m_context.m_intervalData = &out_data;
            const bool isLiteral = (0 == vireo_interval_parser_parse(&m_context));
            if (isLiteral)
            {
                VIREO_INTERVAL_PARSER_ASSERT(m_context.m_intervalString);
                VIREO_INTERVAL_PARSER_ASSERT(m_context.m_intervalString->data() >= m_scanBuff.data());
                VIREO_INTERVAL_PARSER_ASSERT((m_context.m_intervalString->data() + m_context.m_intervalString->size()) <= (m_scanBuff.data() + m_scanBuff.size()));
                // The checks above place these characters inside m_scanBuff, where the next Parse
                // overwrites them.
                out_data.m_intervalString = m_context.m_intervalString;
            }
            // out_data belongs to the caller, so the context must not keep its address after the
            // call; the catch block clears it too.
            m_context.m_intervalData = nullptr;
            return isLiteral;
        }
        catch (...)
        {
            m_context.m_intervalData = nullptr;
            if (vireo_trace_mode)
            {
                vireo_trace(1, __func__, __FILE__, __LINE__, "Rethrowing current exception");
            }
            throw;
        }
    }
}
}
