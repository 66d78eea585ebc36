#ifndef VIREO_TESTS_ETHASHAGGREGATETESTSUPPORT_H
#define VIREO_TESTS_ETHASHAGGREGATETESTSUPPORT_H

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "SQLEngine/Executor/ETree/Value/ETColumnRef.h"
#include "Support/ErrorException.h"
#include "Support/SQLState.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestAggrStates.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

// SUM and AVG over one column x of a table T of the harness, through a
// wrapper without groups or through the state driver.
namespace EngineTestHelpers
{
    // A column of type in_sqlType; in_leading is the leading precision of
    // an interval, in_precision the fractional seconds or digits, in_scale
    // the scale (-1 the type's default).
    inline Vireo::TestSqlEngine::TestColumnSpec AggrColumn(vireo_int16 in_sqlType, bool in_isUnsigned = false,
                                                           vireo_uint64 in_leading = 2, vireo_int16 in_precision = -1,
                                                           vireo_int16 in_scale = -1)
    {
        Vireo::TestSqlEngine::TestColumnSpec spec = Vireo::TestSqlEngine::TypedColumn("x", in_sqlType);
        spec.m_isUnsigned = in_isUnsigned;
        spec.m_length = in_leading;
        spec.m_precision = in_precision;
        spec.m_scale = in_scale;
        return spec;
    }

    // A result type: the interval's leading precision, or the decimal's
    // precision and scale.
    inline Vireo::Support::AutoPtr<Vireo::Support::SqlTypeMetadata> AggrResultType(
        vireo_int16 in_sqlType, vireo_int32 in_leading = 2, vireo_int16 in_precision = -1, vireo_int16 in_scale = -1)
    {
        using namespace Vireo::Support;
        AutoPtr<SqlTypeMetadata> type(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
            in_sqlType, false, ZUZ_BUFFER_OWNED));
        type->SetIntervalPrecision(in_leading);
        if (0 <= in_precision)
        {
            type->SetPrecision(in_precision);
        }
        if (0 <= in_scale)
        {
            type->SetScale(in_scale);
        }
        return type;
    }

    // A double exactly (hexadecimal), every NaN as "nan".
    inline std::string AggrDoubleText(double in_value)
    {
        if (std::isnan(in_value))
        {
            return "nan";
        }
        char text[64];
        std::snprintf(text, sizeof(text), "%a", in_value);
        return text;
    }

    // The value a request holds: "-" for NULL, a double as AggrDoubleText,
    // an exact numeric as its text and " s<scale>", an interval as its text.
    inline std::string AggrValueText(Vireo::Support::DataRequest& io_request)
    {
        using namespace Vireo::Support;
        SqlData& data = *io_request.GetSqlData();
        if (data.IsNull())
        {
            return "-";
        }
        const void* buffer = data.GetBuffer();
        const SqlTypeMetadata& type = *data.GetMetadata();
        const vireo_uint16 fraction = static_cast<vireo_uint16>(type.GetPrecision());
        switch (type.GetSqlType())
        {
            case SQL_DOUBLE:
                return AggrDoubleText(*static_cast<const double*>(buffer));
            case SQL_NUMERIC:
            case SQL_DECIMAL:
            {
                const ZUZExactNumericType& value = *static_cast<const ZUZExactNumericType*>(buffer);
                return value.ToString(false) + " s" + std::to_string(value.GetScale());
            }
            case SQL_INTERVAL_YEAR:
            case SQL_INTERVAL_MONTH:
            case SQL_INTERVAL_DAY:
            case SQL_INTERVAL_HOUR:
            case SQL_INTERVAL_MINUTE:
                return static_cast<const ZUZSingleFieldInterval*>(buffer)->ToString();
            case SQL_INTERVAL_YEAR_TO_MONTH:
                return static_cast<const ZUZYearMonthInterval*>(buffer)->ToString();
            case SQL_INTERVAL_DAY_TO_HOUR:
                return static_cast<const ZUZDayHourInterval*>(buffer)->ToString();
            case SQL_INTERVAL_DAY_TO_MINUTE:
                return static_cast<const ZUZDayMinuteInterval*>(buffer)->ToString();
            case SQL_INTERVAL_HOUR_TO_MINUTE:
                return static_cast<const ZUZHourMinuteInterval*>(buffer)->ToString();
            case SQL_INTERVAL_DAY_TO_SECOND:
                return static_cast<const ZUZDaySecondInterval*>(buffer)->ToString(fraction, true);
            case SQL_INTERVAL_HOUR_TO_SECOND:
                return static_cast<const ZUZHourSecondInterval*>(buffer)->ToString(fraction, true);
            case SQL_INTERVAL_MINUTE_TO_SECOND:
                return static_cast<const ZUZMinuteSecondInterval*>(buffer)->ToString(fraction, true);
            case SQL_INTERVAL_SECOND:
                return static_cast<const ZUZSecondInterval*>(buffer)->ToString(fraction, true);
            default:
                return "type " + std::to_string(type.GetSqlType());
        }
    }

    // "error <SQLSTATE> <key>(<parameters>)" of an engine or support error.
    inline std::string AggrErrorText(const Vireo::Support::ErrorException& in_error)
    {
        std::string text = std::string("error ") + Vireo::Support::SQLState(in_error.GetStateKey()).c_str() + " " +
                           in_error.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8() + "(";
        const std::vector<std::string> params = ParamsOf(in_error);
        for (size_t i = 0; i < params.size(); ++i)
        {
            text += ((0 == i) ? "" : ",") + params[i];
        }
        return text + ")";
    }

    // The result read from a state (or the wrapper), as AggrValueText, or
    // the error it raised.
    template <typename Read>
    std::string AggrReadText(Vireo::Support::DataRequest& io_request, Read in_read)
    {
        io_request.GetSqlData()->SetNull(false);
        try
        {
            EXPECT_FALSE(in_read(io_request)) << "the whole value comes at once";
            return AggrValueText(io_request);
        }
        catch (const Vireo::Support::ErrorException& e)
        {
            return AggrErrorText(e);
        }
    }

    // T(x) over the rows (nullptr for NULL), its scan, and a SUM or AVG
    // wrapper over x.
    struct AggrOverColumn
    {
        AggrOverColumn(Vireo::SQLEngine::SEAggrFunctionID in_kind,
                       const Vireo::TestSqlEngine::TestColumnSpec& in_argument,
                       const std::vector<const char*>& in_rows) :
            AggrOverColumn(in_argument, in_rows, [in_kind](const Vireo::Support::SqlTypeMetadata& in_type) {
                return Vireo::TestSqlEngine::MakeTestHashSumOrAvg(in_kind, in_type);
            })
        {
        }

        // The same over the aggregate in_make builds for x's type.
        AggrOverColumn(const Vireo::TestSqlEngine::TestColumnSpec& in_argument, const std::vector<const char*>& in_rows,
                       const std::function<Vireo::Support::AutoPtr<Vireo::SQLEngine::ETHashAggregateFn>(
                           const Vireo::Support::SqlTypeMetadata&)>& in_make)
        {
            using namespace Vireo::TestSqlEngine;
            std::vector<std::vector<TestCell>> cells;
            for (const char* text : in_rows)
            {
                // A signed INTEGER cell holds its number, any other its text.
                const bool isNumber = (SQL_INTEGER == in_argument.m_sqlType) && !in_argument.m_isUnsigned;
                cells.push_back({ (nullptr == text) ? NullCell() : isNumber ? IntCell(std::stoi(text)) : TextCell(text) });
            }
            m_table = RowTablePtr(new TestRowTable("T", { in_argument }, cells, false));
            m_scan = Vireo::Support::AutoPtr<Vireo::SQLEngine::ETTable>(new Vireo::SQLEngine::ETTable(
                Vireo::Support::SharedPtr<Vireo::SQLEngine::RURExtResultSet>(m_table.Get()), false));
            m_operand = Vireo::Support::SharedPtr<Vireo::SQLEngine::ETValueExpr>(
                new Vireo::SQLEngine::ETColumnRef(*m_scan, 0, false));
            Vireo::Support::AutoPtr<Vireo::SQLEngine::ETHashAggregateFn> member =
                in_make(*m_scan->GetColumn(0)->GetMetadata());
            EXPECT_FALSE(member.IsNull());
            m_wrapper = new Vireo::SQLEngine::ETHashAggrFnWrapper(std::move(member), m_operand);
            m_held = Vireo::Support::SharedPtr<Vireo::SQLEngine::ETValueExpr>(m_wrapper);
            m_scan->Open(Vireo::SQLEngine::ETRelationalExpr::Context());
        }

        ~AggrOverColumn()
        {
            m_scan->Close();
        }

        // Reset, then one Update per row of T from its first; the error of
        // a row, if any.
        std::string FoldAll()
        {
            m_scan->Reset();
            m_wrapper->Reset();
            try
            {
                while (m_scan->Move(NEXT_ROW))
                {
                    m_wrapper->Update();
                }
            }
            catch (const Vireo::Support::ErrorException& e)
            {
                return AggrErrorText(e);
            }
            return std::string();
        }

        std::string WrapperResult(Vireo::Support::DataRequest& io_request)
        {
            return AggrReadText(io_request,
                                [&](Vireo::Support::DataRequest& io_r) { return m_wrapper->RetrieveData(io_r); });
        }

        Vireo::TestSqlEngine::RowTablePtr m_table;
        Vireo::Support::AutoPtr<Vireo::SQLEngine::ETTable> m_scan;
        Vireo::Support::SharedPtr<Vireo::SQLEngine::ETValueExpr> m_operand;
        Vireo::SQLEngine::ETHashAggrFnWrapper* m_wrapper = nullptr;
        Vireo::Support::SharedPtr<Vireo::SQLEngine::ETValueExpr> m_held;
    };

    // Row i of T folded into the driver's state in_targets[i] (none for -1).
    inline void FoldRowsIntoStates(AggrOverColumn& io_aggregate, Vireo::TestSqlEngine::TestAggrStateDriver& io_driver,
                                   const std::vector<int>& in_targets)
    {
        io_aggregate.m_scan->Reset();
        for (int target : in_targets)
        {
            ASSERT_TRUE(io_aggregate.m_scan->Move(NEXT_ROW));
            if (0 <= target)
            {
                io_driver.Update(static_cast<size_t>(target));
            }
        }
    }

    // A driver's state read out, as AggrReadText gives it.
    inline std::string DriverStateText(Vireo::TestSqlEngine::TestAggrStateDriver& io_driver, size_t in_state,
                                       Vireo::Support::DataRequest& io_result)
    {
        return AggrReadText(io_result,
                            [&](Vireo::Support::DataRequest& io_r) { return io_driver.Read(in_state, io_r); });
    }

    // Every state operation of the wrapper's aggregate tests its pointers
    // first, naming the parameter, a merge left, right, then result;
    // DestroyState never throws: a null state ends the process.
    inline void ExpectNullStatesNamed(AggrOverColumn& io_aggregate)
    {
        using namespace Vireo::SQLEngine;
        ETHashAggrFnWrapper& wrapper = *io_aggregate.m_wrapper;
        ETHashAggregateFn::AggrFnStateManager& manager = wrapper.GetStateManager();
        Vireo::TestSqlEngine::TestMovingAllocator allocator;
        // Room for the largest state.
        std::vector<vireo_uint64> state(64);
        ASSERT_LE(wrapper.GetStateSize(), state.size() * sizeof(vireo_uint64));
        void* const some = state.data();
        Vireo::Support::DataRequest result(*io_aggregate.m_scan->GetColumn(0)->GetMetadata(), true);
        ExpectAssertion([&] { manager.ConstructState(nullptr); }, "io_state");
        ExpectAssertion([&] { manager.ResetState(allocator, nullptr); }, "io_state");
        ExpectAssertion([&] { wrapper.GetStateUpdater().UpdateState(allocator, nullptr); }, "io_state");
        ExpectAssertion([&] { manager.RetrieveDataFromState(allocator, result, nullptr); }, "in_state");
        ExpectAssertion([&] { manager.MergeState(allocator, nullptr, allocator, nullptr, allocator, nullptr); },
                        "in_leftState");
        ExpectAssertion([&] { manager.MergeState(allocator, some, allocator, nullptr, allocator, nullptr); },
                        "in_rightState");
        ExpectAssertion([&] { manager.MergeState(allocator, some, allocator, some, allocator, nullptr); },
                        "io_resultState");
        EXPECT_DEATH(manager.DestroyState(allocator, nullptr), "Assertion Failed: io_state");
        manager.ConstructState(some);
        EXPECT_NO_THROW(manager.DestroyState(allocator, some));
    }

    // A read into an output that cannot hold the aggregate's result: refused
    // with "InvalidSqlDataType" (HY004), the output's type name and the
    // raising source, before anything is written into it.
    inline void ExpectResultTypeRefused(Vireo::Support::DataRequest& io_result,
                                        const std::function<void(Vireo::Support::DataRequest&)>& in_read,
                                        const std::string& in_typeName, const std::string& in_file)
    {
        Vireo::Support::SqlData& data = *io_result.GetSqlData();
        // The smallest of the buffers.
        const size_t bytes = 4;
        std::memset(data.GetBuffer(), 0x5A, bytes);
        data.SetNull(false);
        try
        {
            in_read(io_result);
            ADD_FAILURE() << "written into another type";
        }
        catch (const Vireo::Support::ErrorException& e)
        {
            const std::vector<std::string> params = ParamsOf(e);
            EXPECT_EQ("HY004", std::string(Vireo::Support::SQLState(e.GetStateKey()).c_str()));
            EXPECT_EQ("InvalidSqlDataType", e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
            ASSERT_EQ(3u, params.size());
            EXPECT_EQ(in_typeName, params[0]);
            EXPECT_EQ(in_file, params[1]);
        }
        EXPECT_FALSE(data.IsNull());
        for (size_t i = 0; i < bytes; ++i)
        {
            EXPECT_EQ(0x5A, static_cast<const unsigned char*>(data.GetBuffer())[i]) << i;
        }
    }
}

#endif
