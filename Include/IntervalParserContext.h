#ifndef VIREO_INTERVALPARSERCONTEXT_H
#define VIREO_INTERVALPARSERCONTEXT_H

#include <optional>
#include <string_view>

#include "Support/IntervalData.h"
#include "Support/TrackedMallocWrapper.h"
#include "Support/Vireo.h"

// An invariant of the context: throws the assertion exception naming this
// header as its source.
#define VIREO_INTERVAL_CONTEXT_ASSERT(cond)                                                      \
    do                                                                                           \
    {                                                                                            \
        if (__builtin_expect(!(cond), 0))                                                        \
        {                                                                                        \
            ::Vireo::Support::Impl::throw_assertion_exception(                                   \
                __func__, "Include/IntervalParserContext", __LINE__, "%s", #cond);               \
        }                                                                                        \
    } while (0)

namespace Vireo
{
namespace Support
{
    // The text of a quoted token as the scanner hands it to the grammar: a
    // plain pointer and length, so that it can live in the parser's value union.
    struct IntervalTextSpan
    {
        const char* m_data;
        vireo_int32 m_length;
    };

    // The state that the scanner, the grammar actions and IntervalParser share.
    struct IntervalParserContext
    {
        IntervalParserContext() : m_scannerRef(nullptr), m_intervalData(nullptr)
        {
        }

        // The record that the grammar actions write.
        IntervalData& GetIntervalData()
        {
            VIREO_INTERVAL_CONTEXT_ASSERT(m_intervalData);
            return *m_intervalData;
        }

        // Keeps the quoted token, less its outer quotes, as the value text.
        void OnIntervalStringParsed(std::string_view in_intervalString)
        {
            VIREO_INTERVAL_CONTEXT_ASSERT(in_intervalString.data());
            VIREO_INTERVAL_CONTEXT_ASSERT(!m_intervalString);
            VIREO_INTERVAL_CONTEXT_ASSERT(in_intervalString.size() >= 2);
            VIREO_INTERVAL_CONTEXT_ASSERT(('\'' == in_intervalString[0]) && ('\'' == in_intervalString[in_intervalString.size() - 1]));
            m_intervalString = in_intervalString.substr(1, in_intervalString.size() - 2);
        }

        // The owning parser's scanner handle; the grammar calls the scanner
        // through it.
        void** m_scannerRef;

        // The record of the parse under way; null outside a parse.
        IntervalData* m_intervalData;

        // The value text, once the grammar has seen it.
        std::optional<std::string_view> m_intervalString;

        // Every block of the scanner and of a grown parse stack comes from here.
        TrackedMallocWrapper m_allocator;

    private:
        IntervalParserContext(const IntervalParserContext&) = delete;
        IntervalParserContext& operator=(const IntervalParserContext&) = delete;
    };
}
}

// The generated parser's entry points. 0 when the input is one literal.
int vireo_interval_parser_parse(Vireo::Support::IntervalParserContext* io_context);

// The parser's error report: "syntax error" is silent, anything else throws.
void vireo_interval_parser_error(Vireo::Support::IntervalParserContext* io_context,
                                 const char* in_message);

#endif
