// The acceptance scenarios through POCO Data's ODBC connector (Debian's
// libpoco-dev, over unixODBC, ANSI calls: text goes both ways as UTF-8).
//
// Run by tests/acceptance/poco/run, which tests/acceptance/run-client starts
// with the emulator and the ACCEPT_* settings. Through the DSN and the
// DSN-less connection string: connect (SQL_DBMS_NAME) and a wrong secret
// refused; the shipments in POCO's types, then the same rows inserted into a
// table of those types through bound parameters of each type and read back;
// texts of 2,000 and 70,000 characters bound to SELECT length(?) and to a
// prepared INSERT, and read back whole. POCO checks a bound text against the
// COLUMN_SIZE of SQLGetTypeInfo's char row (and a date or time stamp against
// its row) before it binds; it reads no more than the described width, nor
// more than its session's maxFieldSize less one byte.

#include <Poco/Data/Date.h>
#include <Poco/Data/ODBC/Connector.h>
#include <Poco/Data/ODBC/SessionImpl.h>
#include <Poco/Data/RecordSet.h>
#include <Poco/Data/Session.h>
#include <Poco/Data/Statement.h>
#include <Poco/DateTime.h>
#include <Poco/Exception.h>
#include <Poco/Nullable.h>
#include <Poco/Tuple.h>

#include <sql.h>
#include <sqlext.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
    using namespace Poco::Data::Keywords;
    using Poco::Data::Session;
    using Poco::Data::Statement;

    const char* const BAD_SECRET_REASON =
        "The request signature we calculated does not match the signature you provided";
    // A quote and letters beyond ASCII, two and three bytes long in UTF-8.
    const std::string ECHO_TEXT = "it's caf\xc3\xa9 \xe2\x98\x95 \xce\xa9";

    using Shipment = Poco::Tuple<Poco::Int32, Poco::Nullable<double>, Poco::Nullable<std::string>,
                                 Poco::Nullable<Poco::Data::Date>, Poco::Nullable<Poco::DateTime>>;

    std::vector<Shipment> Shipments()
    {
        return {
            Shipment(1, 1234.5, std::string("fragile"), Poco::Data::Date(2024, 1, 31),
                     Poco::DateTime(2024, 1, 31, 8, 15, 30)),
            Shipment(2, -0.25, Poco::NULL_GENERIC, Poco::Data::Date(2024, 2, 29),
                     Poco::DateTime(2024, 2, 29, 23, 59, 59, 999)),
            Shipment(3, Poco::NULL_GENERIC, std::string("late"), Poco::NULL_GENERIC, Poco::NULL_GENERIC),
        };
    }

    template <typename T>
    std::string Show(const Poco::Nullable<T>& in_value);

    std::string Show(Poco::Int32 in_value) { return std::to_string(in_value); }
    std::string Show(double in_value)
    {
        std::ostringstream text;
        text << in_value;
        return text.str();
    }
    std::string Show(const std::string& in_value) { return "'" + in_value + "'"; }
    std::string Show(const Poco::Data::Date& in_value)
    {
        return std::to_string(in_value.year()) + "-" + std::to_string(in_value.month()) + "-" +
               std::to_string(in_value.day());
    }
    std::string Show(const Poco::DateTime& in_value)
    {
        return Show(Poco::Data::Date(in_value.year(), in_value.month(), in_value.day())) + " " +
               std::to_string(in_value.hour()) + ":" + std::to_string(in_value.minute()) + ":" +
               std::to_string(in_value.second()) + "." + std::to_string(in_value.millisecond()) + "." +
               std::to_string(in_value.microsecond());
    }
    template <typename T>
    std::string Show(const Poco::Nullable<T>& in_value)
    {
        return in_value.isNull() ? "NULL" : Show(in_value.value());
    }
    std::string Show(const Shipment& in_row)
    {
        return "(" + Show(in_row.get<0>()) + ", " + Show(in_row.get<1>()) + ", " + Show(in_row.get<2>()) + ", " +
               Show(in_row.get<3>()) + ", " + Show(in_row.get<4>()) + ")";
    }
    std::string Show(const std::vector<Shipment>& in_rows)
    {
        std::string text;
        for (const Shipment& row : in_rows)
        {
            text += Show(row) + " ";
        }
        return text;
    }

    // Letters and digits in turn, so that a cut or a piece out of place shows.
    std::string PatternText(std::size_t in_length)
    {
        static const char LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        std::string text(in_length, ' ');
        for (std::size_t i = 0; i < in_length; ++i)
        {
            text[i] = LETTERS[i % (sizeof(LETTERS) - 1)];
        }
        return text;
    }

    class Checks
    {
    public:
        void Equal(const std::string& in_name, const std::string& in_got, const std::string& in_want)
        {
            if (in_got == in_want)
            {
                ++m_passed;
                return;
            }
            m_failed.push_back(in_name + ":\n    got  " + in_got.substr(0, 400) + "\n    want " + in_want.substr(0, 400));
        }

        void True(const std::string& in_name, bool in_condition, const std::string& in_detail)
        {
            if (in_condition)
            {
                ++m_passed;
                return;
            }
            m_failed.push_back(in_name + ": " + in_detail.substr(0, 800));
        }

        // Runs a step; an exception fails it with its text, and the next
        // step runs.
        template <typename STEP>
        void Step(const std::string& in_name, STEP in_step)
        {
            try
            {
                in_step();
            }
            catch (const Poco::Exception& e)
            {
                m_failed.push_back(in_name + ": " + e.displayText().substr(0, 800));
            }
            catch (const std::exception& e)
            {
                m_failed.push_back(in_name + ": " + std::string(e.what()).substr(0, 800));
            }
        }

        int Report() const
        {
            for (const std::string& failure : m_failed)
            {
                std::cout << "FAILED " << failure << "\n";
            }
            std::cout << "poco: " << m_passed << " passed, " << m_failed.size() << " failed" << std::endl;
            return m_failed.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
        }

    private:
        int m_passed = 0;
        std::vector<std::string> m_failed;
    };

    std::string DbmsName(Session& in_session)
    {
        const Poco::Data::ODBC::SessionImpl& impl =
            dynamic_cast<const Poco::Data::ODBC::SessionImpl&>(*in_session.impl());
        SQLCHAR name[256] = {};
        SQLSMALLINT length = 0;
        if (!SQL_SUCCEEDED(SQLGetInfo(impl.dbc().handle(), SQL_DBMS_NAME, name, sizeof(name), &length)))
        {
            return "<SQLGetInfo failed>";
        }
        return reinterpret_cast<const char*>(name);
    }

    void Scenarios(Checks& io_checks, const std::string& in_via, const std::string& in_connect,
                   const std::string& in_bad, const std::string& in_table)
    {
        io_checks.Step(in_via + " 1 wrong secret", [&] {
            try
            {
                Session refused("ODBC", in_bad);
                io_checks.True(in_via + " 1 wrong secret", false, "a wrong secret connected");
            }
            catch (const Poco::Data::ConnectionFailedException& e)
            {
                const std::string text = e.displayText();
                io_checks.True(in_via + " 1 SQLSTATE and reason",
                               (std::string::npos != text.find("28000")) &&
                                   (std::string::npos != text.find(BAD_SECRET_REASON)),
                               text);
            }
        });

        // Each step on a session of its own, so that one that fails leaves
        // the others as they were.
        io_checks.Step(in_via + " 1 connect", [&] {
            Session session("ODBC", in_connect);
            io_checks.Equal(in_via + " 1 SQL_DBMS_NAME", DbmsName(session), "Voriri Vozoro");
        });

        io_checks.Step(in_via + " 3 parameter", [&] {
            Session session("ODBC", in_connect);
            std::string echo;
            session << "SELECT CAST(? AS varchar) AS t", useRef(ECHO_TEXT), into(echo), now;
            io_checks.Equal(in_via + " 3 parameter read back", echo, ECHO_TEXT);
        });

        io_checks.Step(in_via + " 6 values", [&] {
            Session session("ODBC", in_connect);
            // Every column in POCO's type for it, NULLs as NULL.
            Statement select(session);
            select << "SELECT id, amount, note, shipped, updated FROM shipments ORDER BY id", now;
            Poco::Data::RecordSet types(select);
            std::string got;
            for (std::size_t column = 0; column < types.columnCount(); ++column)
            {
                got += std::to_string(types.columnType(column)) + " ";
            }
            using Poco::Data::MetaColumn;
            io_checks.Equal(in_via + " 6 types", got,
                            std::to_string(MetaColumn::FDT_INT32) + " " + std::to_string(MetaColumn::FDT_DOUBLE) +
                                " " + std::to_string(MetaColumn::FDT_STRING) + " " +
                                std::to_string(MetaColumn::FDT_DATE) + " " +
                                std::to_string(MetaColumn::FDT_TIMESTAMP) + " ");
            std::vector<Shipment> rows;
            session << "SELECT id, amount, note, shipped, updated FROM shipments ORDER BY id", into(rows), now;
            io_checks.Equal(in_via + " 6 values", Show(rows), Show(Shipments()));
        });

        // The same rows through a parameter of each type: an integer, a
        // double, text, a date and a time stamp, and NULLs of each.
        io_checks.Step(in_via + " 6 values bound", [&] {
            Session session("ODBC", in_connect);
            session << "CREATE TABLE " + in_table +
                           " (id integer, amount decimal(12,3), note varchar(40), shipped date, updated timestamp)",
                now;
            std::vector<Shipment> bound = Shipments();
            session << "INSERT INTO " + in_table + " VALUES (?, ?, ?, ?, ?)", use(bound), now;
            std::vector<Shipment> rows;
            session << "SELECT id, amount, note, shipped, updated FROM " + in_table + " ORDER BY id", into(rows),
                now;
            io_checks.Equal(in_via + " 6 values bound and read back", Show(rows), Show(Shipments()));
        });

        // Past the 255 characters of the old char rows, and the 65,535 of
        // the old varchar rows.
        for (const std::size_t length : { std::size_t(2000), std::size_t(70000) })
        {
            const std::string name = in_via + " a text of " + std::to_string(length) + " characters";
            io_checks.Step(name, [&] {
                Session session("ODBC", in_connect);
                const std::string text = PatternText(length);
                Poco::Int64 counted = -1;
                session << "SELECT length(?)", useRef(text), into(counted), now;
                io_checks.Equal(name + " SELECT length(?)", std::to_string(counted), std::to_string(length));
            });
        }
        io_checks.Step(in_via + " a prepared INSERT of 70,000 characters", [&] {
            const std::string text = PatternText(70000);
            Session session("ODBC", in_connect);
            session << "CREATE TABLE " + in_table + "_long (t string)", now;
            Statement insert(session);
            insert << "INSERT INTO " + in_table + "_long VALUES (?)", useRef(text);
            insert.execute();
            Poco::Int64 stored = -1;
            session << "SELECT length(t) FROM " + in_table + "_long", into(stored), now;
            io_checks.Equal(in_via + " 70,000 characters stored", std::to_string(stored), "70000");
            // Read whole in a column's own width, and with room for it and
            // its terminator in POCO's field size, as docs/clients.md has it.
            session.setProperty("maxFieldSize", Poco::Any(std::size_t(text.size() + 1)));
            std::string back;
            session << "SELECT CAST(t AS varchar(70000)) FROM " + in_table + "_long", into(back), now;
            io_checks.True(in_via + " 70,000 characters read back", back == text,
                           std::to_string(back.size()) + " characters read back");
        });
    }
}

int main()
{
    Poco::Data::ODBC::Connector::registerConnector();
    Checks checks;
    const char* dsn = std::getenv("ACCEPT_DSN");
    const char* uid = std::getenv("ACCEPT_UID");
    const char* badPassword = std::getenv("ACCEPT_BAD_PWD");
    const char* connect = std::getenv("ACCEPT_CONNSTR");
    const char* badConnect = std::getenv("ACCEPT_BAD_CONNSTR");
    if ((nullptr == dsn) || (nullptr == uid) || (nullptr == badPassword) || (nullptr == connect) ||
        (nullptr == badConnect))
    {
        std::cerr << "poco: run through tests/acceptance/run-client\n";
        return 2;
    }
    Scenarios(checks, "DSN", std::string("DSN=") + dsn + ";",
              std::string("DSN=") + dsn + ";UID=" + uid + ";PWD=" + badPassword + ";", "poco_dsn");
    Scenarios(checks, "connection string", connect, badConnect, "poco_string");
    return checks.Report();
}
