#ifndef VIREO_TESTS_SQLENGINE_ETSCALARFNTESTSUPPORT_H
#define VIREO_TESTS_SQLENGINE_ETSCALARFNTESTSUPPORT_H

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/Executor/ETree/Value/ETValueLeafTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/DataRequest.h"
#include "Support/SQLState.h"
#include "Support/Span.h"
#include "Support/ZUZExactNumericType.h"
#include "support/TestSqlDataEngine/TestScriptedValue.h"

namespace EngineTestHelpers
{
    // An SQL type of a function's argument or result: the ODBC code, the
    // sign, and precision and scale for the exact types (-1 keeps the
    // default).
    struct FnType
    {
        vireo_int16 m_sqlType;
        bool m_unsigned;
        vireo_int16 m_precision;
        vireo_int16 m_scale;
    };

    inline FnType FnTypeOf(vireo_int16 in_sqlType, bool in_unsigned = false, vireo_int16 in_precision = -1,
                           vireo_int16 in_scale = -1)
    {
        return FnType{ in_sqlType, in_unsigned, in_precision, in_scale };
    }

    // The arguments of one function node: scripted values, one per
    // argument, and the types the function expects them in.
    class FnArguments
    {
    public:
        Vireo::TestSqlEngine::TestScriptedValue& Add(const FnType& in_type, const std::string& in_name)
        {
            m_nodes.push_back(Vireo::Support::SharedPtr<Vireo::TestSqlEngine::TestScriptedValue>(
                new Vireo::TestSqlEngine::TestScriptedValue(in_name)));
            m_types.push_back(MakeFnType(in_type));
            m_pointers.push_back(m_types.back().Get());
            return *m_nodes.back();
        }

        // A fresh list holding a reference on each node, in argument order.
        Vireo::Support::AutoPtr<Vireo::SQLEngine::ETValueList> List() const
        {
            Vireo::Support::AutoPtr<Vireo::SQLEngine::ETValueList> list(new Vireo::SQLEngine::ETValueList());
            for (const auto& node : m_nodes)
            {
                list->AddNode(Vireo::Support::SharedPtr<Vireo::SQLEngine::ETValueExpr>(node.Get()));
            }
            return list;
        }

        Vireo::Support::Span<const Vireo::Support::SqlTypeMetadata* const> Types() const
        {
            return Vireo::Support::Span<const Vireo::Support::SqlTypeMetadata* const>(m_pointers.data(),
                                                                                      m_pointers.size());
        }

        Vireo::TestSqlEngine::TestScriptedValue& Node(size_t in_index) const
        {
            return *m_nodes.at(in_index);
        }

        size_t Count() const
        {
            return m_nodes.size();
        }

        static Vireo::Support::AutoPtr<Vireo::Support::SqlTypeMetadata> MakeFnType(const FnType& in_type)
        {
            Vireo::Support::AutoPtr<Vireo::Support::SqlTypeMetadata> type(
                Vireo::Support::SingletonWrapperT<Vireo::Support::SqlTypeMetadataFactory>::GetInstance()
                    ->CreateNewSqlTypeMetadata(in_type.m_sqlType, in_type.m_unsigned, Vireo::Support::ZUZ_BUFFER_OWNED));
            if (0 <= in_type.m_precision)
            {
                type->SetPrecision(in_type.m_precision);
            }
            if (0 <= in_type.m_scale)
            {
                type->SetScale(in_type.m_scale);
            }
            return type;
        }

    private:
        std::vector<Vireo::Support::SharedPtr<Vireo::TestSqlEngine::TestScriptedValue>> m_nodes;
        std::vector<Vireo::Support::AutoPtr<Vireo::Support::SqlTypeMetadata>> m_types;
        std::vector<const Vireo::Support::SqlTypeMetadata*> m_pointers;
    };

    // An exact number from its text ("-12.340" has scale 3).
    inline Vireo::Support::ZUZExactNumericType FnExact(const char* in_text)
    {
        return Vireo::Support::ZUZExactNumericType(in_text, true);
    }

    // A scripted row: a value of T, or NULL when in_isNull.
    template <typename T>
    void AddFnRow(Vireo::TestSqlEngine::TestScriptedValue& io_node, const T& in_value, bool in_isNull = false)
    {
        if (in_isNull)
        {
            io_node.AddNullRow();
        }
        else
        {
            io_node.AddFixedRow(in_value);
        }
    }

    // What one evaluation gave: "NULL", the value as the caller's holder
    // holds it, or the error ("<SQLSTATE> <key> <param>..."), and whether
    // the holder was written at all (a sentinel in the buffer).
    struct FnResult
    {
        bool m_isNull = false;
        std::string m_error;
        std::vector<unsigned char> m_bytes;
        bool m_written = false;

        template <typename T>
        T As() const
        {
            T value;
            std::memcpy(&value, m_bytes.data(), sizeof(T));
            return value;
        }
    };

    inline std::string FnErrorText(const Vireo::SQLEngine::SESqlErrorException& in_error)
    {
        std::string text = Vireo::Support::SQLState(in_error.GetStateKey()).c_str();
        text += " " + in_error.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8();
        for (const std::string& param : ParamsOf(in_error))
        {
            text += " " + param;
        }
        return text;
    }

    // Retrieves the node's value into a fresh holder of in_result whose
    // buffer starts as a sentinel pattern, as a consumer asks for it.
    inline FnResult RetrieveFn(Vireo::SQLEngine::ETValueExpr& io_node, const Vireo::Support::SqlTypeMetadata& in_result)
    {
        Vireo::Support::DataRequest request(in_result, true);
        request.SetMaxSize(-1);
        Vireo::Support::SqlData& data = *request.GetSqlData();
        const vireo_uint32 size = data.GetLength();
        std::vector<unsigned char> sentinel(size, 0xA5);
        if (in_result.IsExactNumericType())
        {
            // A value the function never makes.
            *static_cast<Vireo::Support::ZUZExactNumericType*>(data.GetBuffer()) = FnExact("-777.777");
        }
        else
        {
            std::memcpy(data.GetBuffer(), sentinel.data(), size);
        }
        const std::vector<unsigned char> before(static_cast<unsigned char*>(data.GetBuffer()),
                                                static_cast<unsigned char*>(data.GetBuffer()) + size);
        FnResult result;
        data.SetNull(false);
        try
        {
            EXPECT_FALSE(io_node.RetrieveData(request));
        }
        catch (const Vireo::SQLEngine::SESqlErrorException& e)
        {
            result.m_error = FnErrorText(e);
        }
        catch (const Vireo::Support::ErrorException& e)
        {
            result.m_error = e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8();
            for (const std::string& param : ParamsOf(e))
            {
                result.m_error += " " + param;
            }
        }
        result.m_isNull = data.IsNull();
        result.m_bytes.assign(static_cast<unsigned char*>(data.GetBuffer()),
                              static_cast<unsigned char*>(data.GetBuffer()) + size);
        result.m_written = (result.m_bytes != before);
        return result;
    }

    // The bits of a double, to compare signed zeros and NaN exactly.
    inline std::uint64_t FnBits(double in_value)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &in_value, sizeof(bits));
        return bits;
    }

    inline std::uint32_t FnBits(float in_value)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &in_value, sizeof(bits));
        return bits;
    }

    // The distance of two finite doubles of one sign in units of the last
    // place.
    inline std::uint64_t FnUlps(double in_left, double in_right)
    {
        const std::uint64_t left = FnBits(in_left);
        const std::uint64_t right = FnBits(in_right);
        return (left > right) ? (left - right) : (right - left);
    }
}

#endif
