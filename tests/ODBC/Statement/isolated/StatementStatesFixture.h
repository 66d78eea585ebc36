#ifndef VIREO_TESTS_STATEMENTSTATESFIXTURE_H
#define VIREO_TESTS_STATEMENTSTATESFIXTURE_H

// A statement of a started driver whose query execution follows a scripted
// plan behind the states' query seam, and what the tests read back: the
// state by its number and the first record's SQLSTATE.

#include <string>
#include <typeinfo>
#include <vector>

#include <gmock/gmock.h>

#include "ODBC/ODBCDiagnostics/DiagTestDoubles.h"
#include "ODBC/Statement/isolated/StatementStateDoubles.h"
#include "ODBC/Statement/isolated/StatementTestFixture.h"
#include "ODBC/StatementState1.h"
#include "ODBC/StatementState2.h"
#include "ODBC/StatementState3.h"
#include "ODBC/StatementState4.h"
#include "ODBC/StatementState5.h"
#include "ODBC/StatementState6.h"
#include "ODBC/StatementState7.h"
#include "ODBC/StatementState8.h"
#include "ODBC/StatementState9.h"
#include "ODBC/StatementState10.h"
#include "ODBC/StatementState11.h"
#include "ODBC/StatementState12.h"

namespace StatementTestFixture
{
    // The state a statement is in, by its class; 0 for another class.
    inline int StateNumber(Statement& in_statement)
    {
        StatementState* const state = in_statement.GetCurrentState();
        const std::type_info& type = typeid(*state);
        if (typeid(Vireo::ODBC::StatementState1) == type) return 1;
        if (typeid(Vireo::ODBC::StatementState2) == type) return 2;
        if (typeid(Vireo::ODBC::StatementState3) == type) return 3;
        if (typeid(Vireo::ODBC::StatementState4) == type) return 4;
        if (typeid(Vireo::ODBC::StatementState5) == type) return 5;
        if (typeid(Vireo::ODBC::StatementState6) == type) return 6;
        if (typeid(Vireo::ODBC::StatementState7) == type) return 7;
        if (typeid(Vireo::ODBC::StatementState8) == type) return 8;
        if (typeid(Vireo::ODBC::StatementState9) == type) return 9;
        if (typeid(Vireo::ODBC::StatementState10) == type) return 10;
        if (typeid(Vireo::ODBC::StatementState11) == type) return 11;
        if (typeid(Vireo::ODBC::StatementState12) == type) return 12;
        return 0;
    }

    // The SQLSTATE of the first record.
    inline std::string SqlStateOf(Statement& in_statement)
    {
        return DiagTestDoubles::ReadRec(in_statement.GetDiagManager(), 1).m_sqlState;
    }

    // A new statement of the connection whose application speaks the ODBC
    // version: the SQLSTATEs follow it as they are posted.
    const vireo_uint32 VERSIONS[] = { SQL_OV_ODBC3, SQL_OV_ODBC2 };

    class StatementStatesFixture : public StatementFixture
    {
    protected:
        void SetUp() override
        {
            StatementFixture::SetUp();
            m_services.FollowPlan();
            m_driverServices = &Vireo::ODBC::StatementStateQueryServices::Get();
            Vireo::ODBC::StatementStateQueryServices::Set(&m_services);
        }

        void TearDown() override
        {
            Vireo::ODBC::StatementStateQueryServices::Set(m_driverServices);
            StatementFixture::TearDown();
        }

        SQLRETURN Prepare(const char* in_text = "SELECT 1")
        {
            std::vector<SQLWCHAR> text(in_text, in_text + std::char_traits<char>::length(in_text) + 1);
            return m_statement->SQLPrepareW(text.data(), SQL_NTS);
        }

        SQLRETURN ExecDirect(const char* in_text = "SELECT 2")
        {
            std::vector<SQLWCHAR> text(in_text, in_text + std::char_traits<char>::length(in_text) + 1);
            return m_statement->SQLExecDirectW(text.data(), SQL_NTS);
        }

        SQLRETURN Tables(const char* in_catalog)
        {
            return m_statement->ExecuteCatalogFunction(
                Vireo::ODBC::CATALOG_FUNCTION_TABLES,
                { Variant(in_catalog), Variant(""), Variant("t"), Variant("") });
        }

        testing::NiceMock<StatementStateDoubles::MockQueryServices> m_services;
        Vireo::ODBC::StatementStateQueryServices* m_driverServices = nullptr;
    };
}

#endif
