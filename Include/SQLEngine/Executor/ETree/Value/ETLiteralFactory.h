#ifndef VIREO_SQLENGINE_ETLITERALFACTORY_H
#define VIREO_SQLENGINE_ETLITERALFACTORY_H

#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class ETLiteral;

    // Builds the literal node of an algebraic literal's text and final type.
    class ETLiteralFactory
    {
    public:
        // A new literal the caller owns. Character and binary types are told
        // by the metadata's flags before its SQL type, so a data-source type
        // flagged as either is served too; the text is parsed strictly, here,
        // and its errors pass to the caller. A type that has no literal
        // (SQL_BIT among them) fails the assertion "Invalid enum value".
        static ETLiteral* MakeNewLiteral(const Support::vireo_wstring& in_literal,
                                         const Support::SqlTypeMetadata& in_metadata);

    private:
        ETLiteralFactory() = delete;
    };
}
}

#endif
