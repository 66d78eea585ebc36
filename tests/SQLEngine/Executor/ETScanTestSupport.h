#ifndef VIREO_TESTS_ETSCANTESTSUPPORT_H
#define VIREO_TESTS_ETSCANTESTSUPPORT_H

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "RUR/IColumn.h"
#include "SQLEngine/EngineErrorExpectations.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "Support/DataRequest.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"

namespace EngineTestHelpers
{
    // The process-wide data factory that requests make their holders with,
    // which the driver's start-up installs: a test lends one while it lives.
    class LentDataFactory
    {
    public:
        LentDataFactory() : m_saved(Vireo::Support::SingletonWrapperT<Vireo::Support::SqlDataFactory>::s_instance)
        {
            Vireo::Support::SingletonWrapperT<Vireo::Support::SqlDataFactory>::s_instance = &m_factory;
        }

        ~LentDataFactory()
        {
            Vireo::Support::SingletonWrapperT<Vireo::Support::SqlDataFactory>::s_instance = m_saved;
        }

    private:
        LentDataFactory(const LentDataFactory&) = delete;
        LentDataFactory& operator=(const LentDataFactory&) = delete;

        Vireo::Support::SqlDataFactory m_factory;
        Vireo::Support::SqlDataFactory* m_saved;
    };

    inline const Vireo::SQLEngine::ETMoveRequest NEXT_ROW(Vireo::RUR::RUR_DIR_NEXT, 1);

    // A request for the whole value of the relation's column, in a holder of
    // its type (the process-wide factory's).
    inline Vireo::Support::DataRequest RequestFor(Vireo::SQLEngine::ETRelationalExpr& io_relation,
                                                  vireo_uint16 in_column)
    {
        Vireo::Support::DataRequest request(*io_relation.GetColumn(in_column)->GetMetadata(), false);
        request.SetOffset(0);
        request.SetMaxSize(-1);
        return request;
    }

    // The cell of the current row: an INTEGER in decimal, another value as
    // its bytes, NULL as "-".
    inline std::string CellText(Vireo::SQLEngine::ETRelationalExpr& io_relation, vireo_uint16 in_column)
    {
        Vireo::Support::DataRequest request = RequestFor(io_relation, in_column);
        EXPECT_FALSE(io_relation.RetrieveData(in_column, request)) << "a whole value has nothing more";
        const Vireo::Support::SqlData& data = *request.GetSqlData();
        if (data.IsNull())
        {
            return "-";
        }
        void* bytes = request.GetSqlData()->GetBuffer();
        return (SQL_INTEGER == data.GetMetadata()->GetSqlType())
                   ? std::to_string(*static_cast<const vireo_int32*>(bytes))
                   : std::string(static_cast<const char*>(bytes), data.GetLength());
    }

    // Every further row of an open relation moved with next, its cells
    // joined by "|".
    inline std::vector<std::string> RemainingRows(Vireo::SQLEngine::ETRelationalExpr& io_relation)
    {
        std::vector<std::string> rows;
        while (io_relation.Move(NEXT_ROW))
        {
            std::string row;
            for (vireo_uint16 i = 0; i < io_relation.GetColumnCount(); ++i)
            {
                row += ((0 == i) ? "" : "|") + CellText(io_relation, i);
            }
            rows.push_back(row);
        }
        return rows;
    }

    // An engine error of the class whose site (the parameter after the
    // operation, if any) names the raising source; the line is not checked.
    template <typename Exception>
    void ExpectRaisedAt(const std::function<void()>& in_action, const std::string& in_key,
                        const std::vector<std::string>& in_leading, const std::string& in_file)
    {
        try
        {
            in_action();
            ADD_FAILURE() << "nothing thrown, expected " << in_key;
        }
        catch (const Exception& e)
        {
            EXPECT_EQ(in_key, e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
            const std::vector<std::string> params = ParamsOf(e);
            ASSERT_EQ(in_leading.size() + 2, params.size());
            EXPECT_EQ(in_leading, std::vector<std::string>(params.begin(), params.begin() + in_leading.size()));
            const std::string& file = params[in_leading.size()];
            EXPECT_TRUE((file.size() >= in_file.size()) &&
                        (0 == file.compare(file.size() - in_file.size(), in_file.size(), in_file)))
                << file;
        }
    }

    inline void ExpectInvalidOperationAt(const std::function<void()>& in_action, const char* in_operation,
                                         const std::string& in_file)
    {
        ExpectRaisedAt<Vireo::SQLEngine::SEInvalidOperationException>(in_action, "InvalidOperation",
                                                                        { in_operation }, in_file);
    }

    inline void ExpectInvalidArgumentAt(const std::function<void()>& in_action, const std::string& in_file)
    {
        ExpectRaisedAt<Vireo::SQLEngine::SEInvalidArgumentException>(in_action, "InvalidArgument", {}, in_file);
    }
}

#endif
