// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/FrameCommands.h"

/// Lamivel's command identifiers.
namespace Cmd {
enum : int {
    // Framework commands, with the numbers the frame layer gives them.
    FileNew = FrameworkCmd::FileNew,
    FileOpen = FrameworkCmd::FileOpen,
    FileClose = FrameworkCmd::FileClose,
    FileSave = FrameworkCmd::FileSave, ///< "Save bitmap"
    FilePrintSetup = FrameworkCmd::FilePrintSetup,
    FilePrint = FrameworkCmd::FilePrint,
    FilePrintDirect = FrameworkCmd::FilePrintDirect,
    FilePrintPreview = FrameworkCmd::FilePrintPreview,
    FileMruFile1 = FrameworkCmd::FileMruFirst,
    WindowNew = FrameworkCmd::WindowNew,
    WindowArrange = FrameworkCmd::WindowArrange,
    WindowCascade = FrameworkCmd::WindowCascade,
    WindowTileHorz = FrameworkCmd::WindowTileHorz,
    WindowTileVert = FrameworkCmd::WindowTileVert,
    AppAbout = FrameworkCmd::AppAbout,
    AppExit = FrameworkCmd::AppExit,
    ViewToolbar = FrameworkCmd::ViewToolbar,
    ViewStatusBar = FrameworkCmd::ViewStatusBar,

    // The program's own.
    MaterialDatabase = 32771,
    AddRecord = 32773,
    DeleteRecord = 32774,
    UpdateRecord = 32775,
    LayerPara = 32776,
    ParameterForLayers = 32777,
    Execute = 32784,
    DisplayCurrentFrequency = 32786,
    BackgroundColor = 32787,
    SurfaceColor = 32788,
    Font = 32789,
    AdjustUp = 32790,
    AdjustDown = 32791,
    AdjustLeft = 32792,
    AdjustRight = 32793,
    ZoomIn = 32794,
    DisplayCurrentGvs = 32795,
    ZoomOn = 32796,
    ZoomAll = 32797,
    DisplayCurrentWaveSurface = 32798,
    GoToZavin = 32805,
    DisplayExistingFrequency = 32809,
    DisplayExistingGvs = 32810,
    DisplayExistingWaveSurface = 32811,
    ExportData = 32840,  ///< File > "Export data..." (CSV)
    SavePicture = 32841, ///< File > "Save picture..." (PNG)
    DisplayModeShape = 32842, ///< Display > "Mode Shape..."
    ModeShapeHere = 32843,    ///< the curve plots' popup menu: "Mode shape here"
    HelpTopics = 33299,
};
} // namespace Cmd

/// Help contexts.
namespace HelpContext {
enum : int {
    Contents = 33300,
    LayerCount = 33301,
    LaminateParameters = 33302,
    EditLine = 33303,
    MaterialDatabase = 33304,
    ModeShape = 33305,
};
}
