#ifndef VIREO_VOZORO_TQPROBETEXT_H
#define VIREO_VOZORO_TQPROBETEXT_H

#include <string>

#include "Support/ErrorException.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Vozoro
{
    // The probe that learns a prepared query's columns without rows: the
    // statement with every marker written as " NULL " (one that stands
    // where a row count does as TQRowCounts::PROBE_COUNT), wrapped as
    // "SELECT * FROM (" ... ") T LIMIT 0" (an EXPLAIN as it is). The wrapper
    // stays the driver's whatever the statement holds: after a line comment
    // that ends the statement, its ") T LIMIT 0" stands on a line of its
    // own; a statement that would reach into it (a quote or a block comment
    // it leaves open, a parenthesis that closes what it never opened or one
    // it leaves open, as TQStatementTokens reads them) is probed as it
    // stands, as an EXPLAIN is, and the service answers it as it answers the
    // statement run directly. The service names positions in the probe,
    // which the application never wrote; this moves them back onto the
    // statement's text, the one a direct execution sends, so that both roads
    // name the same place.
    class TQProbeText
    {
    public:
        // The statement text as the data engine cleaned it, markers as "?".
        TQProbeText(const Support::vireo_wstring& in_statementText, vireo_int32 in_stringColumnLength);

        // UTF-8.
        const std::string& GetText() const { return m_text; }

        // The text of a service error about the probe with the position it
        // names moved: after "Error Message: ", an optional error name
        // ("SYNTAX_ERROR: ") and "line L:C", as the service writes it, in
        // characters from 1. Line 1 loses the prefix; a column after a
        // marker on its line loses the characters its form has beyond the
        // marker's one. A position in the driver's own text goes where that
        // text stands: in the prefix, to the statement's first character; in
        // a marker's form, to the marker; after the statement, or past the
        // end of a line, to that end. Anything else, and a probe that is not
        // the statement's, leaves the text as it is.
        std::string MoveToStatement(const std::string& in_errorText) const;

        // An error of the probe's run with its text moved (MoveToStatement):
        // the service's "TQVozoroClientError" with its one text; any other
        // error as it is.
        Support::ErrorException MoveToStatement(const Support::ErrorException& in_error) const;

    private:
        struct Position
        {
            vireo_uint64 m_line;
            vireo_uint64 m_column;
        };

        // False when the probe does not follow the statement.
        bool MapPosition(const Position& in_probe, Position& out_statement) const;

        std::string m_statement;
        std::string m_text;
        // Of the wrapper; 0 for a probe that is the statement as it stands.
        std::string::size_type m_prefixLength;
        std::string::size_type m_suffixLength;
    };
}
}

#endif
