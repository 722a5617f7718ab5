// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/MainFrm.h"

#include "core/DBDoc.h"
#include "gui/DB.h"
#include "gui/DocTemplate.h"
#include "gui/ExportCommands.h"
#include "gui/HelpWindow.h"
#include "gui/MainFrameSetup.h"
#include "gui/Resource.h"
#include "gui/Splash.h"

#include <QCloseEvent>
#include <QPixmap>
#include <QShowEvent>

namespace {

// Positions of the pictures in the toolbar strip, 16 x 15 pixels each.
enum Button : int {
    // Each value is a picture's place in the strip, so the order must follow the picture order of
    // toolbar.png. HelpTopicsButton, at 12, starts 192 pixels in.
    NewButton,
    OpenButton,
    SaveButton,
    PrintButton,
    MaterialButton,
    LayerParaButton,
    ParametersButton,
    ExecuteButton,
    ZoomAllButton,
    BackgroundButton,
    SurfaceColorButton,
    AboutButton,
    HelpTopicsButton
};

QIcon buttonIcon(const QPixmap& strip, int index)
{
    // Picture n is the 16 x 15 block starting at x = 16*n. MaterialButton (4), for example, covers
    // x 64 to 79.
    return QIcon(strip.copy(16 * index, 0, 16, 15));
}

} // namespace

QList<CommandInfo> CMainFrame::Commands()
{
    // Called here as well as in the constructor: Commands is static and can run before any frame
    // is built, and the strip below is read from a resource path.
    initLamivelResources();
    const QPixmap strip(QStringLiteral(":/lamivel/toolbar.png"));
    // When the strip fails to load, each command gets an empty icon instead of a piece cut from a
    // null pixmap.
    auto icon = [&strip](int index) { return strip.isNull() ? QIcon() : buttonIcon(strip, index); };
    // One empty shortcut, shared by every command that has no key.
    const QKeySequence none;
    // In each entry a tab in the menu text sets off the shortcut shown in the menu, while the
    // QKeySequence is the binding itself. A newline in the second text parts the prompt from the
    // tool tip. Commands without a toolbar picture get an empty icon. Several entries share a menu
    // text ("Frequency", "Group Velocity", "Wave Surface"); the Current and Existing submenus that
    // hold them tell them apart.
    return {
        {Cmd::FileNew, QStringLiteral("&New\tCtrl+N"), QStringLiteral("Create a new project\nNew"),
         QKeySequence(Qt::CTRL | Qt::Key_N), icon(NewButton)},
        {Cmd::FileOpen, QStringLiteral("&Open...\tCtrl+O"),
         QStringLiteral("Open a project file\nOpen"), QKeySequence(Qt::CTRL | Qt::Key_O),
         icon(OpenButton)},
        {Cmd::FileClose, QStringLiteral("&Close"),
         QStringLiteral("Close the active project\nClose"), none, {}},
        {Cmd::FileSave, QStringLiteral("&Save bitmap\tCtrl+S"),
         QStringLiteral("Save the active document\nSave the active document as bmp file"),
         QKeySequence(Qt::CTRL | Qt::Key_S), icon(SaveButton)},
        {Cmd::SavePicture, QStringLiteral("Save picture..."),
         QStringLiteral("Save the plot as a PNG picture\nSave picture"), none, {}},
        {Cmd::ExportData, QStringLiteral("Export data..."),
         QStringLiteral("Export the numbers behind the plot as CSV\nExport data"), none, {}},
        {Cmd::FilePrint, QStringLiteral("&Print...\tCtrl+P"),
         QStringLiteral("Print the active plot\nPrint"), QKeySequence(Qt::CTRL | Qt::Key_P),
         icon(PrintButton)},
        {Cmd::FilePrintPreview, QStringLiteral("Print Pre&view"),
         QStringLiteral("Show the plot as it will be printed\nPrint Preview"), none, {}},
        {Cmd::FilePrintSetup, QStringLiteral("P&rint Setup..."),
         QStringLiteral("Choose the printer and its options\nPrint Setup"), none, {}},
        {Cmd::AppExit, QStringLiteral("E&xit"), QStringLiteral("Quit Lamivel\nExit"), none, {}},
        {Cmd::ViewToolbar, QStringLiteral("&Toolbar"),
         QStringLiteral("Show or hide the toolbar\nToggle Toolbar"), none, {}},
        {Cmd::ViewStatusBar, QStringLiteral("&Status Bar"),
         QStringLiteral("Show or hide the status bar\nToggle Status Bar"), none, {}},
        {Cmd::Font, QStringLiteral("Font"), QStringLiteral("Font\nFont"), none, {}},
        {Cmd::WindowNew, QStringLiteral("&New Window"),
         QStringLiteral("Open another window on the active project\nNew Window"), none, {}},
        {Cmd::WindowCascade, QStringLiteral("&Cascade"),
         QStringLiteral("Arrange the windows so that they overlap\nCascade Windows"), none, {}},
        {Cmd::WindowTileHorz, QStringLiteral("&Tile Orizontally"),
         QStringLiteral("Arrange the windows one above the other\nTile Horizontally"), none, {}},
        {Cmd::WindowTileVert, QStringLiteral("Tile &Vertically"),
         QStringLiteral("Arrange the windows side by side\nTile Vertically"), none, {}},
        {Cmd::WindowArrange, QStringLiteral("&Arrange Icons"),
         QStringLiteral("Arrange the icons of minimised windows\nArrange Icons"), none, {}},
        {Cmd::MaterialDatabase, QStringLiteral("Material Selected"),
         QStringLiteral("Material Database\nMaterial Database"), none, icon(MaterialButton)},
        {Cmd::AddRecord, QStringLiteral("Add record"),
         QStringLiteral("Add record set to material database"), none, {}},
        {Cmd::DeleteRecord, QStringLiteral("Delete record"),
         QStringLiteral("Delete record set in the material database"), none, {}},
        {Cmd::UpdateRecord, QStringLiteral("Update record"),
         QStringLiteral("Update record set in the material database"), none, {}},
        {Cmd::LayerPara, QStringLiteral("LayerPara"),
         QStringLiteral("Input the number of layers\nInput the number of layers"), none,
         icon(LayerParaButton)},
        {Cmd::ParameterForLayers, QStringLiteral("Parameter for layers"),
         QStringLiteral("Input all parameters for layers\nInput all parameters for layers"), none,
         icon(ParametersButton)},
        {Cmd::Execute, QStringLiteral("Execute"), QStringLiteral("Computing \nComputing "), none,
         icon(ExecuteButton)},
        {Cmd::DisplayCurrentFrequency, QStringLiteral("Frequency"),
         QStringLiteral("Display current frequency"), none, {}},
        {Cmd::DisplayCurrentGvs, QStringLiteral("Group Velocity"),
         QStringLiteral("Dispaly current GVS\nDispaly current  GVS"), none, {}},
        {Cmd::DisplayCurrentWaveSurface, QStringLiteral("Wave Surface"),
         QStringLiteral("Display Current Wave Surfaces\nDisplay Current Wave Surfaces"), none, {}},
        {Cmd::DisplayExistingFrequency, QStringLiteral("Frequency"),
         QStringLiteral("Display existing frequency\nDisplay existing frequency"), none, {}},
        {Cmd::DisplayExistingGvs, QStringLiteral("Group Velocity"),
         QStringLiteral("Dispaly existing GVS\nDispaly existing  GVS"), none, {}},
        {Cmd::DisplayExistingWaveSurface, QStringLiteral("Wave Surface"),
         QStringLiteral("Display Existing Wave Surfaces\nDisplay Existing Wave Surfaces"), none,
         {}},
        {Cmd::DisplayModeShape, QStringLiteral("Mode Shape..."),
         QStringLiteral("Show a mode through the thickness at a chosen wave number\nMode Shape"),
         none, {}},
        {Cmd::ModeShapeHere, QStringLiteral("Mode shape here"),
         QStringLiteral("Show the mode of the nearest curve point through the thickness\nMode "
                        "shape here"),
         none, {}},
        {Cmd::ZoomAll, QStringLiteral("Zoom All"), QStringLiteral("Zoom All\n Zoom All"), none,
         icon(ZoomAllButton)},
        {Cmd::AdjustUp, QStringLiteral("Up"), {}, none, {}},
        {Cmd::AdjustDown, QStringLiteral("Down"), {}, none, {}},
        {Cmd::AdjustLeft, QStringLiteral("Left"), {}, none, {}},
        {Cmd::AdjustRight, QStringLiteral("Right"), {}, none, {}},
        {Cmd::ZoomIn, QStringLiteral("Zoom in"),
         QStringLiteral("Zoom in: then drag a rectangle on the curve plot around the part to "
                        "see\nZoom in"),
         none, {}},
        {Cmd::ZoomOn, QStringLiteral("Zoom on"), QStringLiteral("Zoom on"), none, {}},
        {Cmd::BackgroundColor, QStringLiteral("Background Color"),
         QStringLiteral("Background Color\nBackground Color"), none, icon(BackgroundButton)},
        {Cmd::SurfaceColor, QStringLiteral("Lamivel Color"),
         QStringLiteral("Lamivel Color \nLamivel Color"), none, icon(SurfaceColorButton)},
        {Cmd::AppAbout, QStringLiteral("&About Lamivel..."),
         QStringLiteral("Show the program's name and version\nAbout"), none, icon(AboutButton)},
        {Cmd::HelpTopics, QStringLiteral("Help Topics"), QStringLiteral("Help Topics\nHelp Topics"),
         none, icon(HelpTopicsButton)},
        {Cmd::GoToZavin, QStringLiteral("Go to ZAVIN"),
         QStringLiteral("Go to URL of ZAVIN\n To URL"), none, {}},
    };
}

// Without a project, File keeps only New, Open, Print Setup, the recent-file list and Exit. View
// and Help have no project commands.
MenuLayout CMainFrame::MainMenu()
{
    using E = MenuEntry;
    return {
        E::submenu(QStringLiteral("&File"),
                   {E::command(Cmd::FileNew), E::command(Cmd::FileOpen), E::separator(),
                    E::command(Cmd::FilePrintSetup), E::separator(), E::recentFiles(),
                    E::separator(), E::command(Cmd::AppExit)}),
        E::submenu(QStringLiteral("&View"),
                   {E::command(Cmd::ViewToolbar), E::command(Cmd::ViewStatusBar)}),
        E::submenu(QStringLiteral("&Help"), {E::command(Cmd::AppAbout)}),
    };
}

// With a project, File adds close, save, export and print. Window ends with the list of open
// windows. Display nests the Current, Existing and Adjust Coordinate submenus around Mode Shape
// and Zoom All.
MenuLayout CMainFrame::ProjectMenu()
{
    using E = MenuEntry;
    return {
        E::submenu(QStringLiteral("&File"),
                   {E::command(Cmd::FileNew), E::command(Cmd::FileOpen), E::command(Cmd::FileClose),
                    E::command(Cmd::FileSave), E::command(Cmd::SavePicture),
                    E::command(Cmd::ExportData), E::separator(), E::command(Cmd::FilePrint),
                    E::command(Cmd::FilePrintPreview), E::command(Cmd::FilePrintSetup),
                    E::separator(), E::command(Cmd::AppExit)}),
        E::submenu(QStringLiteral("&View"),
                   {E::command(Cmd::ViewToolbar), E::command(Cmd::ViewStatusBar), E::separator(),
                    E::command(Cmd::ZoomIn), E::command(Cmd::Font)}),
        E::submenu(QStringLiteral("&Window"),
                   {E::command(Cmd::WindowNew), E::command(Cmd::WindowCascade),
                    E::command(Cmd::WindowTileHorz), E::command(Cmd::WindowTileVert),
                    E::command(Cmd::WindowArrange), E::windowList()}),
        E::submenu(QStringLiteral("Database"), {E::command(Cmd::MaterialDatabase)}),
        E::submenu(QStringLiteral("Preprocess"),
                   {E::command(Cmd::LayerPara), E::command(Cmd::ParameterForLayers)}),
        E::submenu(QStringLiteral("Computing"), {E::command(Cmd::Execute)}),
        E::submenu(QStringLiteral("Display"),
                   {E::submenu(QStringLiteral("Current"),
                               {E::command(Cmd::DisplayCurrentFrequency),
                                E::command(Cmd::DisplayCurrentGvs),
                                E::command(Cmd::DisplayCurrentWaveSurface)}),
                    E::submenu(QStringLiteral("Existing"),
                               {E::command(Cmd::DisplayExistingFrequency),
                                E::command(Cmd::DisplayExistingGvs),
                                E::command(Cmd::DisplayExistingWaveSurface)}),
                    E::command(Cmd::DisplayModeShape), E::command(Cmd::ZoomAll),
                    E::submenu(QStringLiteral("Adjust Coordinate"),
                               {E::command(Cmd::AdjustUp), E::command(Cmd::AdjustDown),
                                E::command(Cmd::AdjustLeft), E::command(Cmd::AdjustRight)})}),
        E::submenu(QStringLiteral("&Help"),
                   {E::command(Cmd::AppAbout), E::command(Cmd::HelpTopics),
                    E::command(Cmd::GoToZavin)}),
    };
}

// 0 stands for a separator, so no command may have the id 0. The 13 commands here are the 13 with
// a picture in the strip, and the 5 zeros split them into groups.
QList<int> CMainFrame::ToolBarButtons()
{
    return {Cmd::FileNew,          Cmd::FileOpen,   Cmd::FileSave,
            0,                     Cmd::FilePrint,  0,
            Cmd::MaterialDatabase, Cmd::LayerPara,  Cmd::ParameterForLayers,
            0,                     Cmd::Execute,    Cmd::ZoomAll,
            0,                     Cmd::BackgroundColor, Cmd::SurfaceColor,
            0,                     Cmd::AppAbout,   Cmd::HelpTopics};
}

CMainFrame::CMainFrame(DocTemplate* docTemplate, CommandTarget* application, QWidget* parent)
    : MdiMainFrame(parent)
{
    // Registered before the window icon is read from its resource path below.
    initLamivelResources();
    // The export commands are owned here. The setup gets only a raw pointer, which stays valid
    // while the frame exists.
    m_pExportCommands = std::make_unique<ExportCommands>(this);
    MainFrameSetup setup;
    setup.title = QStringLiteral("Lamivel");
    setup.icon = QIcon(QStringLiteral(":/lamivel/lamivel.png"));
    setup.docTemplate = docTemplate;
    setup.application = application;
    setup.exportCommands = m_pExportCommands.get();
    // The setup is filled in full and then applied by the single setUpMainFrame call, so every
    // field has to be set before that call.
    setup.commands = Commands();
    setup.mainMenu = MainMenu();
    setup.projectMenu = ProjectMenu();
    setup.toolBarButtons = ToolBarButtons();
    setUpMainFrame(*this, setup);
}

// Defined here rather than in the header so that the unique_ptr is destroyed where ExportCommands
// is a complete type; the header only declares it.
CMainFrame::~CMainFrame() = default;

CDBDoc* CMainFrame::GetActiveDocument() const
{
    // Null when no project window is active, and also when the window's document is not a CDBDoc,
    // since qobject_cast then gives null.
    MdiDocument* document = activeDocument();
    return document ? qobject_cast<CDBDoc*>(document->document()) : nullptr;
}

void CMainFrame::showEvent(QShowEvent* event)
{
    // The base handler runs first, so the frame is already shown when the splash is raised above
    // it.
    MdiMainFrame::showEvent(event);
    // Shown once the frame is on screen, so that the splash is the window on top.
    if (!m_bSplashShown && !event->spontaneous()) {
        m_bSplashShown = true;
        CSplashWnd::ShowSplashScreen(this);
    }
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The splash and the help window are separate windows. They are closed here so that neither is
    // left on screen once the main window goes. Both are closed before the base handler sees the
    // event.
    if (CSplashWnd* splash = CSplashWnd::Current())
        splash->HideSplashScreen();
    HelpWindow::closeInstance();
    // The base handler comes last and makes the choice on the close event itself.
    MdiMainFrame::closeEvent(event);
}
