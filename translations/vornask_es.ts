<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Store</name>
    <message>
        <source>The settings and high scores cannot be saved to %1: %2.</source>
        <translation>No se pueden guardar los ajustes ni los récords en %1: %2.</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>es una carpeta, no un archivo</translation>
    </message>
    <message>
        <source>it is not a regular file (a pipe, a socket or a device)</source>
        <translation>no es un archivo normal (una tubería, un socket o un dispositivo)</translation>
    </message>
</context>
<context>
    <name>TColorBox</name>
    <message>
        <source>Black</source>
        <translation>Negro</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Granate</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Oliva</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Azul marino</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Púrpura</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Verde azulado</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Plata</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Lima</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Amarillo</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fucsia</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Aguamarina</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanco</translation>
    </message>
    <message>
        <source>Money Green</source>
        <translation>Verde menta</translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation>Azul cielo</translation>
    </message>
    <message>
        <source>Cream</source>
        <translation>Crema</translation>
    </message>
    <message>
        <source>Medium Gray</source>
        <translation>Gris medio</translation>
    </message>
    <message>
        <source>Scroll Bar</source>
        <translation>Barra de desplaz.</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Escritorio</translation>
    </message>
    <message>
        <source>Active Caption</source>
        <translation>Título activo</translation>
    </message>
    <message>
        <source>Inactive Caption</source>
        <translation>Título inactivo</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Ventana</translation>
    </message>
    <message>
        <source>Window Frame</source>
        <translation>Marco de ventana</translation>
    </message>
    <message>
        <source>Menu Text</source>
        <translation>Texto de menú</translation>
    </message>
    <message>
        <source>Window Text</source>
        <translation>Texto de ventana</translation>
    </message>
    <message>
        <source>Caption Text</source>
        <translation>Texto del título</translation>
    </message>
    <message>
        <source>Active Border</source>
        <translation>Borde activo</translation>
    </message>
    <message>
        <source>Inactive Border</source>
        <translation>Borde inactivo</translation>
    </message>
    <message>
        <source>Application Workspace</source>
        <translation>Área de trabajo</translation>
    </message>
    <message>
        <source>Highlight</source>
        <translation>Selección</translation>
    </message>
    <message>
        <source>Highlight Text</source>
        <translation>Texto seleccionado</translation>
    </message>
    <message>
        <source>Button Face</source>
        <translation>Cara de botón</translation>
    </message>
    <message>
        <source>Button Shadow</source>
        <translation>Sombra de botón</translation>
    </message>
    <message>
        <source>Gray Text</source>
        <translation>Texto atenuado</translation>
    </message>
    <message>
        <source>Button Text</source>
        <translation>Texto de botón</translation>
    </message>
    <message>
        <source>Inactive Caption Text</source>
        <translation>Texto de título inactivo</translation>
    </message>
    <message>
        <source>Button Highlight</source>
        <translation>Brillo de botón</translation>
    </message>
    <message>
        <source>3D Dark Shadow</source>
        <translation>Sombra oscura 3D</translation>
    </message>
    <message>
        <source>3D Light</source>
        <translation>Luz 3D</translation>
    </message>
    <message>
        <source>Info Text</source>
        <translation>Texto de ayuda</translation>
    </message>
    <message>
        <source>Info Background</source>
        <translation>Fondo de ayuda</translation>
    </message>
    <message>
        <source>Hot Light</source>
        <translation>Enlace activo</translation>
    </message>
    <message>
        <source>Gradient Active Caption</source>
        <translation>Degradado título activo</translation>
    </message>
    <message>
        <source>Gradient Inactive Caption</source>
        <translation>Degradado título inactivo</translation>
    </message>
    <message>
        <source>Menu Highlight</source>
        <translation>Selección de menú</translation>
    </message>
    <message>
        <source>Menu Bar</source>
        <translation>Barra de menús</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>Otro...</translation>
    </message>
</context>
<context>
    <name>TFormAbout</name>
    <message>
        <source>Version 1.0</source>
        <translation>Versión 1.0</translation>
    </message>
    <message>
        <source>Copyright © 2026 %1</source>
        <translation>Copyright © 2026 %1</translation>
    </message>
    <message>
        <source>Web: </source>
        <translation>Web: </translation>
    </message>
    <message>
        <source>E-Mail: </source>
        <translation>Correo: </translation>
    </message>
    <message>
        <source>For every body who plays the game</source>
        <translation>Para todos los que juegan</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Acerca de %1</translation>
    </message>
    <message>
        <source>The emblem of %1</source>
        <translation>El emblema de %1</translation>
    </message>
</context>
<context>
    <name>TFormHelp</name>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Enough...</source>
        <translation>Basta...</translation>
    </message>
    <message>
        <source>Resource HELP not found</source>
        <translation>No se encuentra el recurso HELP</translation>
    </message>
</context>
<context>
    <name>TFormHiscores</name>
    <message>
        <source>Hiscores</source>
        <translation>Récords</translation>
    </message>
    <message>
        <source>Easy Hiscores</source>
        <translation>Récords Fácil</translation>
    </message>
    <message>
        <source>Medium Hiscores</source>
        <translation>Récords Medio</translation>
    </message>
    <message>
        <source>Hard Hiscores</source>
        <translation>Récords Difícil</translation>
    </message>
    <message>
        <source>Congratulations</source>
        <translation>¡Enhorabuena!</translation>
    </message>
    <message>
        <source>Enter your name:</source>
        <translation>Escribe tu nombre:</translation>
    </message>
    <message>
        <source>Yet another Hero</source>
        <translation>Otro héroe más</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Jugador</translation>
    </message>
    <message>
        <source>%1. %2 %3</source>
        <translation>%1. %2 %3</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>READY</source>
        <translation>LISTO</translation>
    </message>
    <message>
        <source>PLAYING</source>
        <translation>JUGANDO</translation>
    </message>
    <message>
        <source>PAUSE</source>
        <translation>PAUSA</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Score %1</source>
        <translation>Puntos %1</translation>
    </message>
    <message>
        <source>Play field</source>
        <translation>Campo de juego</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Jugando</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pausa</translation>
    </message>
    <message>
        <source>Crashed</source>
        <translation>Fuera del campo</translation>
    </message>
    <message>
        <source>Status: %1</source>
        <translation>Estado: %1</translation>
    </message>
</context>
<context>
    <name>TFormSettings</name>
    <message>
        <source>Custom</source>
        <translation>Propio</translation>
    </message>
    <message>
        <source>Easy</source>
        <translation>Fácil</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medio</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Difícil</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>User interface</source>
        <translation>Interfaz</translation>
    </message>
    <message>
        <source>Background color</source>
        <translation>Color de fondo</translation>
    </message>
    <message>
        <source>Foreground color</source>
        <translation>Color del texto</translation>
    </message>
    <message>
        <source>Shadow color</source>
        <translation>Color de la sombra</translation>
    </message>
    <message>
        <source>Hot color</source>
        <translation>Color al señalar</translation>
    </message>
    <message>
        <source>Line color</source>
        <translation>Color de la línea</translation>
    </message>
    <message>
        <source>Cycle colors</source>
        <translation>Arcoíris</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Sonido</translation>
    </message>
    <message>
        <source>Difficulty</source>
        <translation>Dificultad</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Nivel</translation>
    </message>
    <message>
        <source>Max velocity</source>
        <translation>Velocidad máx.</translation>
    </message>
    <message>
        <source>Max acceleration</source>
        <translation>Aceleración máx.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Por defecto</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Title</name>
    <message>
        <source>by Kelvadyne</source>
        <translation>por Kelvadyne</translation>
    </message>
    <message>
        <source>Press SPACE or CLICK MOUSE to play...</source>
        <translation>Pulsa ESPACIO o HAZ CLIC para jugar...</translation>
    </message>
</context>
</TS>
