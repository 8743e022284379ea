<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Store</name>
    <message>
        <source>The settings and high scores cannot be saved to %1: %2.</source>
        <translation>Impossible d’enregistrer les réglages et les meilleurs scores dans %1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>c’est un dossier, pas un fichier</translation>
    </message>
    <message>
        <source>it is not a regular file (a pipe, a socket or a device)</source>
        <translation>ce n’est pas un fichier ordinaire (un tube, une socket ou un périphérique)</translation>
    </message>
</context>
<context>
    <name>TColorBox</name>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Bordeaux</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Bleu marine</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Bleu canard</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Argent</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Vert citron</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanc</translation>
    </message>
    <message>
        <source>Money Green</source>
        <translation>Vert menthe</translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation>Bleu ciel</translation>
    </message>
    <message>
        <source>Cream</source>
        <translation>Crème</translation>
    </message>
    <message>
        <source>Medium Gray</source>
        <translation>Gris moyen</translation>
    </message>
    <message>
        <source>Scroll Bar</source>
        <translation>Barre de défilement</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Bureau</translation>
    </message>
    <message>
        <source>Active Caption</source>
        <translation>Titre actif</translation>
    </message>
    <message>
        <source>Inactive Caption</source>
        <translation>Titre inactif</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenêtre</translation>
    </message>
    <message>
        <source>Window Frame</source>
        <translation>Cadre de fenêtre</translation>
    </message>
    <message>
        <source>Menu Text</source>
        <translation>Texte des menus</translation>
    </message>
    <message>
        <source>Window Text</source>
        <translation>Texte des fenêtres</translation>
    </message>
    <message>
        <source>Caption Text</source>
        <translation>Texte du titre</translation>
    </message>
    <message>
        <source>Active Border</source>
        <translation>Bordure active</translation>
    </message>
    <message>
        <source>Inactive Border</source>
        <translation>Bordure inactive</translation>
    </message>
    <message>
        <source>Application Workspace</source>
        <translation>Espace de travail</translation>
    </message>
    <message>
        <source>Highlight</source>
        <translation>Sélection</translation>
    </message>
    <message>
        <source>Highlight Text</source>
        <translation>Texte sélectionné</translation>
    </message>
    <message>
        <source>Button Face</source>
        <translation>Face des boutons</translation>
    </message>
    <message>
        <source>Button Shadow</source>
        <translation>Ombre des boutons</translation>
    </message>
    <message>
        <source>Gray Text</source>
        <translation>Texte grisé</translation>
    </message>
    <message>
        <source>Button Text</source>
        <translation>Texte des boutons</translation>
    </message>
    <message>
        <source>Inactive Caption Text</source>
        <translation>Texte du titre inactif</translation>
    </message>
    <message>
        <source>Button Highlight</source>
        <translation>Reflet des boutons</translation>
    </message>
    <message>
        <source>3D Dark Shadow</source>
        <translation>Ombre foncée 3D</translation>
    </message>
    <message>
        <source>3D Light</source>
        <translation>Lumière 3D</translation>
    </message>
    <message>
        <source>Info Text</source>
        <translation>Texte d’info-bulle</translation>
    </message>
    <message>
        <source>Info Background</source>
        <translation>Fond d’info-bulle</translation>
    </message>
    <message>
        <source>Hot Light</source>
        <translation>Lien survolé</translation>
    </message>
    <message>
        <source>Gradient Active Caption</source>
        <translation>Dégradé titre actif</translation>
    </message>
    <message>
        <source>Gradient Inactive Caption</source>
        <translation>Dégradé titre inactif</translation>
    </message>
    <message>
        <source>Menu Highlight</source>
        <translation>Sélection de menu</translation>
    </message>
    <message>
        <source>Menu Bar</source>
        <translation>Barre de menus</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>Autre...</translation>
    </message>
</context>
<context>
    <name>TFormAbout</name>
    <message>
        <source>Version 1.0</source>
        <translation>Version 1.0</translation>
    </message>
    <message>
        <source>Copyright © 2026 %1</source>
        <translation>Copyright © 2026 %1</translation>
    </message>
    <message>
        <source>Web: </source>
        <translation>Web&#xa0;: </translation>
    </message>
    <message>
        <source>E-Mail: </source>
        <translation>Courriel&#xa0;: </translation>
    </message>
    <message>
        <source>For every body who plays the game</source>
        <translation>Pour tous ceux qui jouent au jeu</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>À propos de %1</translation>
    </message>
    <message>
        <source>The emblem of %1</source>
        <translation>L’emblème de %1</translation>
    </message>
</context>
<context>
    <name>TFormHelp</name>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Enough...</source>
        <translation>Ça suffit...</translation>
    </message>
    <message>
        <source>Resource HELP not found</source>
        <translation>Ressource HELP introuvable</translation>
    </message>
</context>
<context>
    <name>TFormHiscores</name>
    <message>
        <source>Hiscores</source>
        <translation>Meilleurs scores</translation>
    </message>
    <message>
        <source>Easy Hiscores</source>
        <translation>Records Facile</translation>
    </message>
    <message>
        <source>Medium Hiscores</source>
        <translation>Records Moyen</translation>
    </message>
    <message>
        <source>Hard Hiscores</source>
        <translation>Records Difficile</translation>
    </message>
    <message>
        <source>Congratulations</source>
        <translation>Félicitations</translation>
    </message>
    <message>
        <source>Enter your name:</source>
        <translation>Entre ton nom&#xa0;:</translation>
    </message>
    <message>
        <source>Yet another Hero</source>
        <translation>Encore un héros</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Joueur</translation>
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
        <translation>PRÊT</translation>
    </message>
    <message>
        <source>PLAYING</source>
        <translation>EN JEU</translation>
    </message>
    <message>
        <source>PAUSE</source>
        <translation>PAUSE</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Score %1</source>
        <translation>Score %1</translation>
    </message>
    <message>
        <source>Play field</source>
        <translation>Terrain de jeu</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>En jeu</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pause</translation>
    </message>
    <message>
        <source>Crashed</source>
        <translation>Sorti du terrain</translation>
    </message>
    <message>
        <source>Status: %1</source>
        <translation>État : %1</translation>
    </message>
</context>
<context>
    <name>TFormSettings</name>
    <message>
        <source>Custom</source>
        <translation>Libre</translation>
    </message>
    <message>
        <source>Easy</source>
        <translation>Facile</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Moyen</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Difficile</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>User interface</source>
        <translation>Interface</translation>
    </message>
    <message>
        <source>Background color</source>
        <translation>Couleur du fond</translation>
    </message>
    <message>
        <source>Foreground color</source>
        <translation>Couleur du texte</translation>
    </message>
    <message>
        <source>Shadow color</source>
        <translation>Couleur de l’ombre</translation>
    </message>
    <message>
        <source>Hot color</source>
        <translation>Couleur au survol</translation>
    </message>
    <message>
        <source>Line color</source>
        <translation>Couleur du trait</translation>
    </message>
    <message>
        <source>Cycle colors</source>
        <translation>Arc-en-ciel</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Son</translation>
    </message>
    <message>
        <source>Difficulty</source>
        <translation>Difficulté</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Niveau</translation>
    </message>
    <message>
        <source>Max velocity</source>
        <translation>Vitesse max.</translation>
    </message>
    <message>
        <source>Max acceleration</source>
        <translation>Accélération max.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>Title</name>
    <message>
        <source>by Kelvadyne</source>
        <translation>par Kelvadyne</translation>
    </message>
    <message>
        <source>Press SPACE or CLICK MOUSE to play...</source>
        <translation>ESPACE ou CLIC DE SOURIS pour jouer...</translation>
    </message>
</context>
</TS>
