// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// Lamivel's command identifiers.
namespace Cmd {
enum : int {
    // Framework commands.
    FileNew = 57600,
    FileOpen = 57601,
    FileClose = 57602,
    FileSave = 57603, ///< "Save bitmap"
    FilePrintSetup = 57606,
    FilePrint = 57607,
    FilePrintDirect = 57608,
    FilePrintPreview = 57609,
    FileMruFile1 = 57616,
    WindowNew = 57648,
    WindowArrange = 57649,
    WindowCascade = 57650,
    WindowTileHorz = 57651,
    WindowTileVert = 57652,
    AppAbout = 57664,
    AppExit = 57665,
    ViewToolbar = 59392,
    ViewStatusBar = 59393,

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
    HelpTopics = 33299,
};
} // namespace Cmd

/// Help contexts.
namespace HelpContext {
enum : int { Contents = 33300, LayerCount = 33301, LaminateParameters = 33302, EditLine = 33303 };
}
