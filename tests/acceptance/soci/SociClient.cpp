// Acceptance scenarios through SOCI 4.0's ODBC backend (Debian's
// libsoci-dev) over unixODBC: connect and the refusal of a wrong secret, the
// 2,500 rows through a rowset, a syntax error, and the ends of transactions
// that SOCI makes. SOCI's begin() switches autocommit off, and commit() and
// rollback() end with SQLEndTran and switch autocommit back on only when
// that succeeded; a soci::transaction left by an exception rolls back and
// swallows what the rollback raised.
//
//   soci_client <label> <table> <connection string> <bad connection string>
//
// <table> is created for the transactions: each road has its own.

#include <soci/odbc/soci-odbc.h>
#include <soci/soci.h>

#include <cstdio>
#include <functional>
#include <string>

#include "ClientChecks.h"

namespace
{
    using ClientChecks::Check;

    // What a call raised: "" when nothing, else the SQLSTATE and the message
    // of the first record ("soci" and the text for an error of SOCI's own).
    struct Raised
    {
        std::string m_state;
        std::string m_message;
    };

    Raised Run(const std::function<void()>& in_call)
    {
        try
        {
            in_call();
            return {};
        }
        catch (const soci::odbc_soci_error& e)
        {
            return { reinterpret_cast<const char*>(e.odbc_error_code()),
                     reinterpret_cast<const char*>(e.odbc_error_message()) };
        }
        catch (const std::exception& e)
        {
            return { "soci", e.what() };
        }
    }

    void Succeeds(const std::string& in_name, const std::function<void()>& in_call)
    {
        const Raised raised = Run(in_call);
        Check(in_name, raised.m_state.empty(), raised.m_state + ": " + raised.m_message);
    }

    class CallersOwn
    {
    };

    void Rows(const std::string& in_via, soci::session& io_sql)
    {
        int rows = 0;
        std::string difference;
        const Raised raised = Run([&] {
            soci::rowset<soci::row> result = (io_sql.prepare << "SELECT id, label FROM numbers ORDER BY id");
            for (const soci::row& row : result)
            {
                ++rows;
                char label[16];
                std::snprintf(label, sizeof(label), "row-%04d", rows);
                const int id = row.get<int>(0);
                const std::string text = row.get<std::string>(1);
                if (difference.empty() && ((rows != id) || (label != text)))
                {
                    difference = "row " + std::to_string(rows) + ": " + std::to_string(id) + ", " + text;
                }
            }
        });
        Check(in_via + " 2 rows", raised.m_state.empty() && difference.empty() && (2500 == rows),
              raised.m_state + raised.m_message + difference + " (" + std::to_string(rows) + " rows, want 2500)");
    }

    // The service keeps what a statement did as it ran. A rollback after an
    // INSERT is refused once (HYC00, saying that the row stays) and ends that
    // transaction all the same, so that SOCI, which keeps autocommit off
    // after the refusal, ends every later transaction that only read.
    void Transactions(const std::string& in_via, soci::session& io_sql, const std::string& in_table)
    {
        const std::string insert = "INSERT INTO " + in_table + " VALUES (1)";
        long long count = -1;
        const auto select = [&] { io_sql << "SELECT count(*) FROM " + in_table, soci::into(count); };
        const std::string name = in_via + " transactions: ";
        Succeeds(name + "create", [&] { io_sql << "CREATE TABLE " + in_table + " (n integer)"; });

        Succeeds(name + "begin, INSERT", [&] {
            io_sql.begin();
            io_sql << insert;
        });
        const Raised refused = Run([&] { io_sql.rollback(); });
        Check(name + "rollback after the INSERT", "HYC00" == refused.m_state,
              refused.m_state + ": " + refused.m_message);
        Check(name + "the refusal says the change stays", std::string::npos != refused.m_message.find("stays"),
              refused.m_message);
        const std::function<void()> ends[] = {
            [&] { io_sql.rollback(); },
            [&] { io_sql.commit(); },
            [&] { io_sql.rollback(); },
        };
        const char* const endNames[] = { "rollback", "commit", "rollback" };
        for (int i = 0; i < 3; ++i)
        {
            const std::string step = name + "begin, SELECT, " + endNames[i] + " (" + std::to_string(i + 1) + ")";
            Succeeds(step, [&] {
                io_sql.begin();
                select();
                ends[i]();
            });
            Check(step + ": the row stays", 1 == count, std::to_string(count));
        }

        // A transaction object left by an exception after an INSERT: its
        // rollback's refusal is swallowed, and the caller gets its own.
        bool isCallersOwn = false;
        Succeeds(name + "a transaction object left after an INSERT", [&] {
            try
            {
                soci::transaction scope(io_sql);
                io_sql << insert;
                throw CallersOwn();
            }
            catch (const CallersOwn&)
            {
                isCallersOwn = true;
            }
        });
        Check(name + "the caller gets its own exception", isCallersOwn, "another");
        Succeeds(name + "then a transaction object that only reads rolls back", [&] {
            soci::transaction scope(io_sql);
            select();
            scope.rollback();
        });
        Check(name + "both rows stay", 2 == count, std::to_string(count));
    }

    void Scenarios(const std::string& in_via, const std::string& in_table, const std::string& in_connect,
                   const std::string& in_bad)
    {
        const Raised bad = Run([&] { soci::session refused(soci::odbc, in_bad); });
        Check(in_via + " 1 wrong secret",
              ("28000" == bad.m_state) &&
                  (std::string::npos !=
                   bad.m_message.find("The request signature we calculated does not match the signature you provided")),
              bad.m_state + ": " + bad.m_message);

        soci::session sql;
        const Raised opened = Run([&] { sql.open(soci::odbc, in_connect); });
        Check(in_via + " 1 connect", opened.m_state.empty(), opened.m_state + ": " + opened.m_message);
        if (!opened.m_state.empty())
        {
            return;
        }
        Rows(in_via, sql);
        const Raised syntax = Run([&] { sql << "SELEC 1"; });
        Check(in_via + " 4 syntax error",
              ("42000" == syntax.m_state) &&
                  (std::string::npos != syntax.m_message.find("SYNTAX_ERROR: line 1:1: mismatched input 'SELEC'")),
              syntax.m_state + ": " + syntax.m_message);
        Transactions(in_via, sql, in_table);
    }
}

int main(int argc, char** argv)
{
    if (5 != argc)
    {
        std::fprintf(stderr, "usage: %s <label> <table> <connection string> <bad connection string>\n", argv[0]);
        return 2;
    }
    Scenarios(argv[1], argv[2], argv[3], argv[4]);
    return ClientChecks::Finish(std::string("soci ") + argv[1]);
}
