#include "Vozoro/TQRowCounts.h"

#include <cstddef>

#include "Vozoro/TQStatementTokens.h"

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        // The clause whose count the marker at in_marker (not the first
        // token) is.
        TQRowCounts::Clause ClauseBefore(const TQStatementTokens& in_tokens, std::size_t in_marker)
        {
            if (in_tokens.IsWord(in_marker - 1, "limit"))
            {
                return TQRowCounts::LIMIT;
            }
            if (in_tokens.IsWord(in_marker - 1, "offset"))
            {
                return TQRowCounts::OFFSET;
            }
            const bool isFetch = (1 < in_marker) && in_tokens.IsWord(in_marker - 2, "fetch") &&
                                 (in_tokens.IsWord(in_marker - 1, "first") || in_tokens.IsWord(in_marker - 1, "next"));
            return isFetch ? TQRowCounts::FETCH : TQRowCounts::NO_COUNT;
        }
    }

    std::vector<TQRowCounts::Clause> TQRowCounts::Find(const std::string& in_text)
    {
        std::vector<Clause> clauses;
        TQStatementTokens tokens;
        if ((std::string::npos == in_text.find('?')) || !TQStatementTokens::Read(in_text, tokens))
        {
            return clauses;
        }
        for (std::size_t i = 0; i < tokens.Size(); ++i)
        {
            if (tokens.IsMarker(i))
            {
                clauses.push_back((0 == i) ? NO_COUNT : ClauseBefore(tokens, i));
            }
        }
        return clauses;
    }

    const char* TQRowCounts::GetName(Clause in_clause)
    {
        switch (in_clause)
        {
            case LIMIT:
                return "LIMIT";
            case OFFSET:
                return "OFFSET";
            case FETCH:
                return "FETCH";
            default:
                return "";
        }
    }
}
}
