#ifndef VIREO_SQLENGINE_PSSCANNERACTIONS_H
#define VIREO_SQLENGINE_PSSCANNERACTIONS_H

#include <cstddef>

namespace Vireo
{
namespace SQLEngine
{
    class PSAbstractParseTreeBuilder;

    // The work of the scanner's rules, out of the generated unit: the token
    // values, their limit checks and the keyword lookup. Texts are the
    // matched UTF-8 bytes, NUL-terminated in the scanner's buffer; values
    // that outlive the token are copies in the builder's buffers.
    class PSScannerActions
    {
    public:
        // What the scanner answers to a vendor-string opener when the limit
        // checker does not allow them; the parser reads it as the end.
        static const int VENDOR_STRINGS_OFF = -2;

        // The literal as written is length-checked, then unescaped in place
        // (quotes kept, each '' made one '); the value points at it.
        static char* CharacterString(PSAbstractParseTreeBuilder& io_builder, char* io_text);

        // One of the nine SQL_TSI_ names; any other raises
        // "InvalidSqlDataTypeSpecified".
        static char* IntervalName(PSAbstractParseTreeBuilder& io_builder, const char* in_text,
                                  size_t in_length);

        // Digits: T_USINT_LIT below 9223372036854775808, else T_DECNUM_LIT.
        static char* UnsignedInteger(PSAbstractParseTreeBuilder& io_builder, const char* in_text,
                                     size_t in_length, int& out_token);

        // A copy of the text.
        static char* Copy(PSAbstractParseTreeBuilder& io_builder, const char* in_text,
                          size_t in_length);

        // The inner text with each doubled delimiter made one, length-checked.
        static char* QuotedIdentifier(PSAbstractParseTreeBuilder& io_builder,
                                      const char* in_text, size_t in_length, char in_open,
                                      char in_close);

        // A keyword's token (with its text only where the grammar takes it as
        // a name) or T_IDENTIFIER; names are length-checked.
        static char* Word(PSAbstractParseTreeBuilder& io_builder, const char* in_text,
                          size_t in_length, int& out_token);
    };
}
}

#endif
