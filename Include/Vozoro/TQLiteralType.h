#ifndef VIREO_VOZORO_TQLITERALTYPE_H
#define VIREO_VOZORO_TQLITERALTYPE_H

#include <cstddef>
#include <string>

namespace Vireo
{
namespace Vozoro
{
    class TQStatementTokens;

    // The type the service gives a literal of a statement's text, as a
    // column type's text: 'ab' a varchar(2) (of its characters), 0 an
    // integer (within 32 bits; within 64 a bigint, else a decimal), 1.50 a
    // decimal(3,2), 1e3 a double, TRUE a boolean, CURRENT_DATE a date, and
    // a typed literal its type (DATE '...', TIMESTAMP '...', DECIMAL '0.50'
    // a decimal(2,2), X'...' a varbinary).
    class TQLiteralType
    {
    public:
        // The literal that the tokens [in_begin, in_end) are, a number's
        // sign included: its type in out_type, or out_isNull for NULL; false
        // for anything that is no literal.
        static bool Read(const TQStatementTokens& in_tokens, std::size_t in_begin, std::size_t in_end,
                         std::string& out_type, bool& out_isNull);

    private:
        TQLiteralType() = delete;
    };
}
}

#endif
