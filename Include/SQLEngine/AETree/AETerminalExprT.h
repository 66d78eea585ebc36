#ifndef VIREO_SQLENGINE_AETERMINALEXPRT_H
#define VIREO_SQLENGINE_AETERMINALEXPRT_H

#include <utility>

#include "SQLEngine/AETree/AEOperandSlot.h"

namespace Vireo
{
namespace SQLEngine
{
    // The shape of a node without children: every GetChild raises
    // SEInvalidArgumentException.
    template <typename Base>
    class AETerminalExprT : public Base
    {
    public:
        vireo_uint32 GetChildCount() const override
        {
            return 0;
        }

        AENode* GetChild(vireo_uint32) override
        {
            AERaiseInvalidArgument(SOURCE_FILE, __LINE__);
        }

        const AENode* GetChild(vireo_uint32) const override
        {
            AERaiseInvalidArgument(SOURCE_FILE, __LINE__);
        }

    protected:
        template <typename... BaseArgs,
                  typename = typename std::enable_if<!AEIsCopyOf<AETerminalExprT, BaseArgs...>::value>::type>
        explicit AETerminalExprT(BaseArgs&&... in_baseArgs) : Base(std::forward<BaseArgs>(in_baseArgs)...)
        {
        }

        AETerminalExprT(const AETerminalExprT& in_other) : Base(in_other)
        {
        }

    private:
        static constexpr const char* SOURCE_FILE = "Include/SQLEngine/AETree/AETerminalExprT";
    };
}
}

#endif
