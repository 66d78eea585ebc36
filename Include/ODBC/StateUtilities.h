#ifndef VIREO_ODBC_STATEUTILITIES_H
#define VIREO_ODBC_STATEUTILITIES_H

#include <map>
#include <string>

#include "Support/DiagState.h"
#include "Support/SQLState.h"

namespace Vireo
{
namespace ODBC
{
    // What the diagnostic records ask about a state: its ODBC 3.x SQLSTATE,
    // the SQLSTATE an ODBC 2.x application sees instead, whether ODBC rather
    // than ISO 9075 defines it, and the class and subclass origins. One
    // instance, built at library load and read-only afterwards, so every
    // function is safe from any thread without a lock.
    class StateUtilities
    {
    public:
        static Support::SQLState GetODBC3xState(const Support::DiagState& in_state);

        // The mapped SQLSTATE, or the argument itself when it has no ODBC 2.x
        // form of its own (custom SQLSTATEs included).
        static Support::SQLState ConvertODBC3xTo2xState(const Support::SQLState& in_sqlState);

        Support::SQLState GetODBC2xStateFrom3xState(const Support::SQLState& in_sqlState) const;

        // False for any value outside the states.
        static bool IsStateODBCSpecific(const Support::DiagState& in_state);

        // "ODBC 3.0" for the "IM" class, else "ISO 9075"; judged on the
        // reported SQLSTATE. An unset SQLSTATE fails the throwing assertion.
        static const std::string& GetClassOrigin(const Support::SQLState& in_sqlState);

        // "ODBC 3.0" for an ODBC-specific state, else "ISO 9075".
        static const std::string& GetSubclassOrigin(const Support::DiagState& in_state);

    private:
        StateUtilities();

        StateUtilities(const StateUtilities&) = delete;
        StateUtilities& operator=(const StateUtilities&) = delete;

        static const StateUtilities s_instance;

        static const int NUM_STATES = Support::DIAG_CANT_LOAD_TRANS_DLL + 1;

        std::map<Support::SQLState, Support::SQLState> m_odbc3xTo2xStates;

        bool m_isODBCSpecific[NUM_STATES];
    };
}
}

#endif
