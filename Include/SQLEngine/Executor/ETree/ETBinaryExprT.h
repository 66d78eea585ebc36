#ifndef VIREO_SQLENGINE_ETBINARYEXPRT_H
#define VIREO_SQLENGINE_ETBINARYEXPRT_H

#include <utility>

#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETNode;

    // A node of kind Base with two children, held by LeftHolder and
    // RightHolder from the constructor on: when either is null the
    // constructor raises SEInvalidArgumentException and the holders delete
    // the other.
    template <typename Base, typename Left, typename Right, typename LeftHolder, typename RightHolder>
    class ETBinaryExprT : public Base
    {
    public:
        vireo_uint32 GetChildCount() const override
        {
            return 2;
        }

        // 0 is the left child, 1 the right; another index raises
        // SEInvalidArgumentException.
        ETNode* GetChild(vireo_uint32 in_index) override
        {
            if (0 == in_index)
            {
                return m_left.Get();
            }
            if (1 == in_index)
            {
                return m_right.Get();
            }
            SE_THROW_INVALID_ARG(SOURCE_FILE);
        }

        Left* GetLeftOperand() const
        {
            return m_left.Get();
        }

        Right* GetRightOperand() const
        {
            return m_right.Get();
        }

    protected:
        template <typename... BaseArgs>
        ETBinaryExprT(LeftHolder in_left, RightHolder in_right, BaseArgs&&... in_baseArgs) :
            Base(std::forward<BaseArgs>(in_baseArgs)...),
            m_left(std::move(in_left)),
            m_right(std::move(in_right))
        {
            if (m_left.IsNull() || m_right.IsNull())
            {
                SE_THROW_INVALID_ARG(SOURCE_FILE);
            }
        }

        LeftHolder m_left;
        RightHolder m_right;

    private:
        static constexpr const char* SOURCE_FILE = "Include/SQLEngine/Executor/ETree/ETBinaryExprT";
    };
}
}

#endif
